/*
 * Reads and edits an INI-style file at path_, reading the whole file anew on each call, so no
 * parsed state is kept between calls. Lookup walks the text line by line through SectionOf and
 * KeyOf. It honours only the first section of a matching name and the first matching key in it,
 * and GetString adds the default and the kMaxValue cut. WriteString and RemoveKey split the text
 * into Line records that keep each line's own ending, then edit that list. They join it back so
 * untouched lines return as they were, apart from a leading byte order mark, before
 * WriteFileAtomically replaces the file.
 */
#include "app/IniFile.h"

#include "app/FileWriter.h"

#include "image/Codecs.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace vmr {

namespace {

// Only space, tab, CR and LF count as blank, so a CR left on a line of a CRLF file is trimmed away
// here.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    // A leading UTF-8 byte order mark is dropped, so it never becomes part of the first section or
    // key name; a later write saves the file without it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return true;
}

struct Line {
    std::string text;   // without its line ending
    std::string ending; // "\r\n", "\n" or "" for the last line
};

// Joining text + ending of every Line gives back the input: "a\r\nb\nc" becomes {"a","\r\n"},
// {"b","\n"}, {"c",""}. A text ending in a line break yields no empty last Line, and empty text
// yields no Lines.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) {
            lines.push_back({text.substr(pos), ""});
            break;
        }
        // nl > pos keeps nl - 1 inside this line and above zero, so a blank "\n" line is never
        // taken for a CRLF one.
        const bool crlf = nl > pos && text[nl - 1] == '\r';
        const std::size_t end = crlf ? nl - 1 : nl;
        lines.push_back({text.substr(pos, end - pos), crlf ? "\r\n" : "\n"});
        pos = nl + 1;
    }
    return lines;
}

// The section name of a "[name]" line.
bool SectionOf(std::string_view line, std::string_view& name) {
    line = Trim(line);
    // Only the part between '[' and the first ']' counts, trimmed, and anything after ']' is
    // ignored: "  [ Radio ] x" gives "Radio", and "[]" gives an empty name.
    if (line.size() < 2 || line.front() != '[') return false;
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// The key and value of a "key=value" line.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
    // The first '=' splits, so "a=b=c" gives key "a" and value "b=c"; a line starting with ';'
    // after blanks is a comment even when it holds '='.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == ';') return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

} // namespace

bool CIniFile::Lookup(std::string_view section, std::string_view key, std::string& value) const {
    if (key.empty()) return false;
    std::string text;
    if (!ReadText(path_, text)) return false;
    bool inSection = false;
    bool sectionSeen = false;
    std::size_t pos = 0;
    // Lines are cut here without SplitLines; a CR before the LF stays in line and is trimmed off
    // by SectionOf and KeyOf.
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        const std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        std::string_view name, k, v;
        if (SectionOf(line, name)) {
            // Only the first section of a name counts: a second one, however
            // it came into the file, is never read.
            if (inSection) return false;
            // sectionSeen keeps a later section of the same name from switching inSection on
            // again.
            inSection = !sectionSeen && EqualsNoCase(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        // The first matching key wins; later duplicates in the section are never reached.
        if (inSection && KeyOf(line, k, v) && EqualsNoCase(k, key)) {
            // A value in matching quotes is given without them.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            value = std::string(v);
            return true;
        }
    }
    return false;
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view def) const {
    std::string result(def);
    std::string found;
    if (Lookup(section, key, found)) result = std::move(found);
    // The cut applies to def as well as to a value read: a 300-character value comes back as its
    // first 255 characters.
    if (result.size() > kMaxValue) result.resize(kMaxValue);
    return result;
}

// The set is built with length 3 so the NUL is part of it; a plain literal would end at the NUL
// and never search for it.
bool CIniFile::CanStoreValue(std::string_view value) {
    return !value.empty() && value.size() <= kMaxValue &&
           value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

namespace {

// Names are trimmed on reading, so a name with blanks at either end could never be matched again;
// trimmed == name refuses it.
bool CanStoreName(std::string_view name, std::string_view forbidden) {
    const std::string_view trimmed = Trim(name);
    return !trimmed.empty() && trimmed == name &&
           name.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos &&
           name.find_first_of(forbidden) == std::string_view::npos;
}

// value as it goes into the file: in quotes when reading would otherwise
// trim it or take its own quotes off.
std::string StoredValue(std::string_view value) {
    // Callers pass a non-empty value, since CanStoreValue runs first, so front() and back() are
    // valid. " a" is stored as "\" a\"": KeyOf keeps the quotes, Lookup takes them off and returns
    // " a". "'x'" is stored as "\"'x'\"" and reads back as 'x' with its own quotes.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    if (blank(value.front()) || blank(value.back()) || quoted)
        return "\"" + std::string(value) + "\"";
    return std::string(value);
}

} // namespace

bool CIniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value) const {
    // CanStoreName runs before key.front(), so front() is never taken on an empty key. A key
    // starting with '[' would read back as a section line.
    if (!CanStoreValue(value) || !CanStoreName(key, "=") || key.front() == '[' ||
        key.front() == ';' || !CanStoreName(section, "]"))
        return false;
    std::string text;
    const bool exists = ReadText(path_, text);
    // A missing file gives no lines, so the new file holds just the section line and the entry.
    std::vector<Line> lines = exists ? SplitLines(text) : std::vector<Line>{};

    // New lines copy the ending of the first line that has one, so a CRLF file stays CRLF; a file
    // without any line break gets "\n".
    std::string newline = "\n";
    for (const Line& l : lines)
        if (!l.ending.empty()) {
            newline = l.ending;
            break;
        }
    const std::string entry = std::string(key) + "=" + StoredValue(value);

    int sectionLine = -1; // index of the matching "[section]" line
    int lastInSection = -1;
    bool done = false;
    bool inSection = false;
    for (int i = 0; i < static_cast<int>(lines.size()) && !done; ++i) {
        std::string_view name, k, v;
        if (SectionOf(lines[i].text, name)) {
            // Only the first section of the name is searched, as Lookup reads it; a later one of
            // the same name is never changed.
            if (sectionLine >= 0) break; // past the end of the first matching section
            inSection = EqualsNoCase(name, section);
            if (inSection) sectionLine = lastInSection = i;
            continue;
        }
        if (!inSection) continue;
        if (KeyOf(lines[i].text, k, v) && EqualsNoCase(k, key)) {
            // The whole line is replaced, so the key is written as given and any blanks around it
            // go, while the line's ending stays.
            lines[i].text = entry;
            done = true;
        } else if (!Trim(lines[i].text).empty()) {
            // lastInSection follows the last non-blank line, so a new key lands after the
            // section's last entry or comment and before blank lines. In "[A]\nx=1\n\n[B]", k=v
            // goes between "x=1" and the blank line.
            lastInSection = i;
        }
    }
    if (!done) {
        // Without an ending, the last line would run straight into the appended line.
        if (!lines.empty() && lines.back().ending.empty()) lines.back().ending = newline;
        if (sectionLine >= 0) {
            lines.insert(lines.begin() + lastInSection + 1, Line{entry, newline});
        } else {
            lines.push_back({"[" + std::string(section) + "]", newline});
            lines.push_back({entry, newline});
        }
    }

    std::string out;
    for (const Line& l : lines) out += l.text + l.ending;

    // Replaced in one step, so that a failed write never leaves half a file.
    return WriteFileAtomically(path_, std::vector<std::uint8_t>(out.begin(), out.end())).ok;
}

bool CIniFile::RemoveKey(std::string_view section, std::string_view key) const {
    std::string text;
    // A missing file or an empty key counts as already removed.
    if (key.empty() || !ReadText(path_, text)) return true;
    std::vector<Line> lines = SplitLines(text);
    bool inSection = false;
    bool sectionSeen = false;
    bool removed = false;
    for (std::size_t i = 0; i < lines.size();) {
        std::string_view name, k, v;
        if (SectionOf(lines[i].text, name)) {
            inSection = !sectionSeen && EqualsNoCase(name, section);
            sectionSeen = sectionSeen || inSection;
            ++i;
            continue;
        }
        // Every matching key in the first section goes, not only the first.
        if (inSection && KeyOf(lines[i].text, k, v) && EqualsNoCase(k, key)) {
            lines.erase(lines.begin() + static_cast<long>(i));
            removed = true;
            // i is not advanced, because erase moved the next line into slot i.
            continue;
        }
        ++i;
    }
    // A file with nothing removed is not rewritten.
    if (!removed) return true;
    std::string out;
    for (const Line& l : lines) out += l.text + l.ending;
    return WriteFileAtomically(path_, std::vector<std::uint8_t>(out.begin(), out.end())).ok;
}

} // namespace vmr
