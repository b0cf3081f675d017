// The layers of the source tree, read off every #include: a file may include its
// own folder and the layers below its own, never one above, and only the Qt
// folders and the program include Qt. The CMake targets link in the same
// directions; this test names the file and line that break them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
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

} // namespace
