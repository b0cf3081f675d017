#include "app/RecentFiles.h"

#include <algorithm>
#include <string_view>

namespace vmr {

namespace {

std::string FileKey(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

} // namespace

void RecentFiles::Add(const std::string& path) {
    // A name Program.ini cannot hold as itself (too long, a line break in it)
    // is left off the list.
    if (!CIniFile::CanStoreValue(path)) return;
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
    bool dropped = false;
    for (std::size_t i = 0; i < count; ++i) {
        std::string path;
        if (!ini.Lookup(kSection, FileKey(i), path)) continue;
        // An entry longer than a path can be is no file of this program's.
        if (path.empty() || !CIniFile::CanStoreValue(path) ||
            std::find(paths_.begin(), paths_.end(), path) != paths_.end()) {
            dropped = dropped || !path.empty();
            continue;
        }
        paths_.push_back(path);
    }
    // What was dropped leaves the file too, so that it is not read again.
    if (dropped) Save(ini);
}

bool RecentFiles::Save(const CIniFile& ini) const {
    // Program.ini cannot hold an empty value: the count says how many of the
    // keys are in use, and the keys past it are taken out.
    bool ok = ini.WriteString(kSection, "Count", std::to_string(paths_.size()));
    for (std::size_t i = 0; i < paths_.size(); ++i)
        ok = ini.WriteString(kSection, FileKey(i), paths_[i]) && ok;
    for (std::size_t i = paths_.size(); i < kMaxStoredKeys; ++i)
        ok = ini.RemoveKey(kSection, FileKey(i)) && ok;
    return ok;
}

namespace {

// Code points of UTF-8 text (bytes that do not start one are not counted).
std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The first `keep` code points of s.
std::string_view FirstCodePoints(std::string_view s, std::size_t keep) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == keep) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

// The last `keep` code points of s.
std::string_view LastCodePoints(std::string_view s, std::size_t keep) {
    std::size_t n = 0;
    for (std::size_t i = s.size(); i > 0; --i) {
        if ((static_cast<unsigned char>(s[i - 1]) & 0xC0) != 0x80) {
            if (++n == keep) return s.substr(i - 1);
        }
    }
    return s;
}

} // namespace

std::string ShortenedPath(const std::string& path) {
    if (CodePoints(path) <= kMaxMenuPath) return path;
    static constexpr std::string_view kEllipsis = "\u2026";
    // The file's own name is kept whole where it fits, the start of the folder
    // as far as room is left.
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash);
    const std::size_t nameLength = CodePoints(name);
    if (nameLength + 1 + 8 > kMaxMenuPath)
        return std::string(kEllipsis) + std::string(LastCodePoints(path, kMaxMenuPath - 1));
    const std::size_t head = kMaxMenuPath - 1 - nameLength;
    return std::string(FirstCodePoints(path, head)) + std::string(kEllipsis) + std::string(name);
}

std::string RecentMenuText(std::size_t index, const std::string& path) {
    // An ampersand in the path is shown as one, not taken as a mnemonic.
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (const char c : ShortenedPath(path)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

} // namespace vmr
