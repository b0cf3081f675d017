#include "app/RecentFiles.h"

#include <algorithm>

namespace vmr {

namespace {

std::string FileKey(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFiles::Add(const std::string& path) {
    if (path.empty() || path.size() > CIniFile::kMaxValue) return;
    Remove(path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kMaxFiles) paths_.resize(kMaxFiles);
}

bool RecentFiles::Remove(const std::string& path) {
    const auto it = std::find(paths_.begin(), paths_.end(), path);
    if (it == paths_.end()) return false;
    paths_.erase(it);
    return true;
}

void RecentFiles::Load(const CIniFile& ini) {
    paths_.clear();
    // A count that is missing, damaged or too large reads as far as it can.
    std::size_t count = kMaxFiles;
    const std::string stored = ini.GetString(kSection, "Count", "");
    if (stored.size() == 1 && stored[0] >= '0' && stored[0] <= '9')
        count = std::min<std::size_t>(static_cast<std::size_t>(stored[0] - '0'), kMaxFiles);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string path = ini.GetString(kSection, FileKey(i), "");
        if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
        paths_.push_back(path);
    }
}

bool RecentFiles::Save(const CIniFile& ini) const {
    // Program.ini cannot hold an empty value: the count says how many of the
    // keys are in use, and keys past it are left as they are.
    bool ok = ini.WriteString(kSection, "Count", std::to_string(paths_.size()));
    for (std::size_t i = 0; i < paths_.size(); ++i)
        ok = ini.WriteString(kSection, FileKey(i), paths_[i]) && ok;
    return ok;
}

std::string RecentMenuText(std::size_t index, const std::string& path) {
    // An ampersand in the path is shown as one, not taken as a mnemonic.
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : path) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

} // namespace vmr
