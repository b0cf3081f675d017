// Program.ini access with the rules of the classic private-profile functions:
// section and key names compare without regard to case, values are read up to
// 255 characters, and a write keeps the rest of the file as it was (comments,
// blank lines, key order and line endings).
#pragma once

#include <string>
#include <string_view>

namespace vmr {

class CIniFile {
public:
    static constexpr std::size_t kMaxValue = 255;

    // path = dir + name (dir ends with a separator, as AppDir does).
    void SetFile(const std::string& dir, const std::string& name) { path_ = dir + name; }
    void SetPath(const std::string& path) { path_ = path; }
    const std::string& Path() const { return path_; }

    // The value of key in section, or def when the file, section or key does
    // not exist; an empty key returns def without reading the file.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def) const;

    // The whole value of key in section, however long, without the 255
    // character limit; false when the file, section or key does not exist.
    // Only the first section of a name is read, as GetString reads it.
    bool Lookup(std::string_view section, std::string_view key, std::string& value) const;

    // Writes key=value into section, creating the file or the section as
    // needed. Refuses (returns false, writes nothing) an empty key or value, a
    // value longer than kMaxValue, and any name or value that could not be
    // read back as itself: a line break or NUL anywhere, "=" or a leading "["
    // or ";" in a key, "]" in a section name. A value with spaces or tabs at
    // either end, or in matching quotes, is written in quotes, so that
    // GetString gives back exactly what was written.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    // True when WriteString would store value as it is.
    static bool CanStoreValue(std::string_view value);

    // Takes key out of section; true when it is gone (or was never there).
    bool RemoveKey(std::string_view section, std::string_view key) const;

private:
    std::string path_ = "Program.ini";
};

} // namespace vmr
