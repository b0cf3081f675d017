// The layers of the source tree, read off every #include: a file may include its
// own folder and the layers below its own, never one above, and only the Qt
// folders and the program include Qt. The CMake targets link in the same
// directions; this test names the file and line that break them.
//
// The image layout (src/image/layout) is the one place that spells an address
// of the radio's memory; a second test reads every other source file for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folder (relative to src/, or "tools") -> layer. Lower layers know nothing of
// higher ones.
struct Layer {
    const char* folder;
    int rank;
};
constexpr Layer kLayers[] = {
    {"image", 0},
    {"image/layout", 0},
    {"codeplug", 1},
    {"link", 2},
    {"app", 3},
    {"editors/channels", 4},
    {"editors/settings", 4},
    {"editors/signalling", 4},
    {"text", 5},
    // Platform adapters and views: every qt/ folder.
    {"qt", 6},
    // The programs: the composition root and the command-line tools.
    {"prog", 7},
    {"tools", 7},
};

std::optional<int> RankOf(const std::string& folder) {
    if (folder == "qt" || folder.ends_with("/qt")) return 6;
    for (const Layer& l : kLayers)
        if (folder == l.folder) return l.rank;
    return std::nullopt;
}

// "editors/settings/qt" -> "editors/settings"; other folders have no editor.
std::string EditorOf(const std::string& folder) {
    if (!folder.starts_with("editors/")) return {};
    const auto slash = folder.find('/', 8);
    return folder.substr(0, slash);
}

struct Source {
    std::string path;   // relative to the source tree, for messages
    std::string folder; // its layer folder
};

std::vector<Source> Sources(const fs::path& root) {
    std::vector<Source> out;
    for (const char* top : {"src", "tools"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / top)) {
            if (!e.is_regular_file()) continue;
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string rel = fs::relative(e.path(), root).generic_string();
            std::string folder = fs::path(rel).parent_path().generic_string();
            if (folder.starts_with("src/"))
                folder = folder.substr(4);
            else
                folder = "tools";
            out.push_back({rel, folder});
        }
    }
    return out;
}

TEST(Layering, EveryIncludeFollowsTheLayers) {
    const fs::path root = VMR_SOURCE_DIR;
    const std::regex quoted(R"(^\s*#\s*include\s+"([^"]+)\")");
    const std::regex qtHeader(R"(^\s*#\s*include\s+<(Q[A-Za-z]*|QtCore/|QtWidgets/)[^>]*>)");
    std::vector<std::string> faults;
    int files = 0;
    for (const Source& src : Sources(root)) {
        ++files;
        const auto from = RankOf(src.folder);
        if (!from) {
            faults.push_back(src.path + ": folder \"" + src.folder +
                             "\" has no layer (add it to the build and to kLayers)");
            continue;
        }
        const bool qtAllowed = *from >= 6 && src.folder != "tools";
        std::ifstream in(root / src.path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string where = src.path + ":" + std::to_string(number);
            std::smatch m;
            if (std::regex_search(line, m, qtHeader) && !qtAllowed) {
                faults.push_back(where + ": Qt outside the Qt layer: " + line);
                continue;
            }
            if (!std::regex_search(line, m, quoted)) continue;
            const std::string inc = m[1];
            std::string target = fs::path(inc).parent_path().generic_string();
            // Includes of the tools' own headers ("vmrtool/Tool.h") stay in tools.
            if (src.folder == "tools" &&
                (target.starts_with("vmrtool") || target.starts_with("vmrsim") ||
                 target.starts_with("mkdefault") || target.empty()))
                continue;
            const auto to = RankOf(target);
            if (!to) continue; // system or third-party header in quotes
            if (*to > *from || (*to == 6 && !qtAllowed)) {
                faults.push_back(where + ": " + src.folder + " includes the higher layer " + inc);
                continue;
            }
            // No editor reaches into another editor's folder, and no tool into any:
            // what they share belongs to a lower layer. The program's catalogue
            // composes them all.
            const std::string editor = EditorOf(target);
            if (!editor.empty() && src.folder != "prog" && EditorOf(src.folder) != editor)
                faults.push_back(where + ": " + src.folder + " includes another editor's " + inc);
        }
    }
    EXPECT_GT(files, 100);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The code of a source text without its comments and quoted texts: each of
// their characters becomes a space, line breaks stay, so lines keep their
// numbers. Raw strings R"d(...)d" and digit separators (0x1'000) are known.
std::string CodeOnly(std::string_view text) {
    std::string out(text);
    const auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = std::min(text.find('\n', i), text.size());
            blank(i, end);
            i = end;
        } else if (c == '/' && next == '*') {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string_view::npos ? text.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && next == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) ||
                                text[i - 1] == '_'))) {
            const std::size_t open = text.find('(', i + 2);
            if (open == std::string_view::npos) break;
            const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t at = text.find(close, open);
            const std::size_t end = at == std::string_view::npos ? text.size() : at + close.size();
            blank(i, end);
            i = end;
        } else if (c == '"' ||
                   (c == '\'' &&
                    (i == 0 || !std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != c && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            const std::size_t end = std::min(k + 1, text.size());
            blank(i, end);
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

// The image addresses a source text spells: hexadecimal literals of three or
// four digits in its code. A value 2^n - 1 (0xFFF, 0x3FFF, 0xFFFF) is a mask of
// low bits, not an address. Each address comes with its line number.
std::vector<std::pair<int, std::string>> AddressLiterals(std::string_view text) {
    static const std::regex hex(R"(\b0[xX]([0-9A-Fa-f']{3,5})[uUlL]*\b)");
    std::vector<std::pair<int, std::string>> out;
    std::istringstream lines(CodeOnly(text));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        for (std::sregex_iterator m(line.begin(), line.end(), hex), end; m != end; ++m) {
            std::string digits = (*m)[1];
            std::erase(digits, '\'');
            if (digits.size() < 3 || digits.size() > 4) continue;
            const unsigned long value = std::stoul(digits, nullptr, 16);
            if ((value & (value + 1)) == 0) continue; // a mask
            out.emplace_back(number, m->str());
        }
    }
    return out;
}

TEST(Layering, AddressLiteralsAreToldFromMasksCommentsAndTexts) {
    const struct {
        const char* code;
        std::vector<std::string> addresses;
    } cases[] = {
        {"image[0xCC08] = 3;", {"0xCC08"}},
        {"constexpr std::size_t kBase = 0x100u;", {"0x100u"}},
        {"const int x = 0x0060 + 0xD2'80;", {"0x0060", "0xD2'80"}},
        {"v & 0xFFFF; w & 0x3FFF; b & 0xFF; n = 0x12;", {}},
        {"// at 0xCC00\nint a; /* 0xCA40\n 0xD8E0 */", {}},
        {R"(Say("differs at 0x1234"); char c = 'x'; auto r = R"d(0xFF30)d";)", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& [line, literal] : AddressLiterals(c.code)) found.push_back(literal);
        EXPECT_EQ(found, c.addresses) << c.code;
    }
    EXPECT_EQ(AddressLiterals("int a;\n// 0x100\nint b = 0x100;")[0].first, 3);
}

TEST(Layering, NoImageAddressOutsideTheLayout) {
    const fs::path root = VMR_SOURCE_DIR;
    int files = 0;
    for (const Source& src : Sources(root)) {
        if (!src.path.starts_with("src/") || src.folder == "image/layout") continue;
        ++files;
        std::ifstream in(root / src.path);
        std::ostringstream text;
        text << in.rdbuf();
        for (const auto& [line, literal] : AddressLiterals(text.str()))
            ADD_FAILURE() << src.path << ":" << line << ": the address " << literal
                          << " belongs in the layout (src/image/layout)";
    }
    EXPECT_GT(files, 100);
}

} // namespace
