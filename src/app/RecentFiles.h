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

    const std::vector<std::string>& Paths() const { return paths_; }

    // path becomes the newest; an entry for the same path goes, and past the
    // limit the oldest. An empty path changes nothing. A path longer than a
    // Program.ini value can hold is not listed: it could not be read back whole.
    void Add(const std::string& path);
    // Takes path off the list (a file that has gone away); false when absent.
    bool Remove(const std::string& path);

    // Program.ini's "Recent" section: "Count" and "File1" … "File4".
    void Load(const CIniFile& ini);
    bool Save(const CIniFile& ini) const;

private:
    std::vector<std::string> paths_;
};

// "&1 path" … "&4 path": the File menu's text for the entry at index (0 based),
// an ampersand of the path doubled so that it shows as itself.
std::string RecentMenuText(std::size_t index, const std::string& path);

} // namespace vmr
