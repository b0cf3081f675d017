// The most recently opened or saved codeplug files, newest first, as the File
// menu lists them and Program.ini keeps them.
#pragma once

#include "app/IniFile.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vmr {

class RecentFiles {
public:
    static constexpr std::size_t kMaxFiles = 4;
    static constexpr const char* kSection = "Recent";
    // Keys "File1" … up to this are taken out of Program.ini when not in use.
    static constexpr std::size_t kMaxStoredKeys = 9;

    const std::vector<std::string>& Paths() const { return paths_; }

    // path becomes the newest; an entry for the same path goes, and past the
    // limit the oldest. An empty path changes nothing. A path longer than a
    // Program.ini value can hold is not listed: it could not be read back whole.
    void Add(const std::string& path);
    // Takes path off the list (a file that has gone away); false when absent.
    bool Remove(const std::string& path);

    // Program.ini's "Recent" section: "Count" and "File1" … "File4". Entries
    // that are too long to be a path, or could not be written back as they
    // are, are dropped, and the section is written again without them.
    void Load(const CIniFile& ini);
    bool Save(const CIniFile& ini) const;

private:
    std::vector<std::string> paths_;
};

// A path as the File menu shows it: at most kMaxMenuPath characters, the
// middle left out ("…") of a longer one, the file's name kept where it fits.
constexpr std::size_t kMaxMenuPath = 60;
std::string ShortenedPath(const std::string& path);

// "&1 path" … "&4 path": the File menu's text for the entry at index (0 based),
// the path shortened, an ampersand doubled so that it shows as itself.
std::string RecentMenuText(std::size_t index, const std::string& path);

} // namespace vmr
