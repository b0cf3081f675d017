// The Program.ini reader and writer over any file. The input is a section, a
// key (names as the program uses them), a value (any bytes), then the file.
//
// Reading any file with any names ends; a value the writer accepts reads back
// as the same value (its first 255 characters), and no other key's value
// changes with it; a refused value leaves the file byte for byte as it was.
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "image/Codecs.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

using namespace vmr;

namespace {

// One file per process, in the temporary folder (./dev fuzz points it at
// memory), removed at exit.
struct TempIni {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vmr-fuzz-" + std::to_string(::getpid()) + ".ini"))
                           .string();
    ~TempIni() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::string& IniPath() {
    static const TempIni file;
    return file.path;
}

void WriteFile(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A name as the program spells its sections and keys: letters, digits, '_'
// and '.', at least one.
std::string Name(fuzz::Input& in) {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.";
    std::string name;
    const int length = 1 + in.Byte() % 12;
    for (int i = 0; i < length; ++i) name += kChars[in.Byte() % (sizeof kChars - 1)];
    return name;
}

std::string_view Trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// The section and key names a file seems to hold, to read before and after a
// write; the reader's own rules decide what they hold.
std::vector<std::pair<std::string, std::string>> Probes(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> probes;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size() && probes.size() < 24) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(pos, end - pos));
        pos = end + 1;
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos)
                section = std::string(Trimmed(line.substr(1, close - 1)));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        probes.emplace_back(section, std::string(Trimmed(line.substr(0, eq))));
    }
    return probes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string section = Name(in);
    const std::string key = Name(in);
    std::string value = in.Text();
    if (in.Flag()) value += in.Text(); // past the 255 characters read back
    const std::string_view file = in.Rest();

    const std::string& path = IniPath();
    WriteFile(path, file);
    CIniFile ini;
    ini.SetPath(path);

    const auto probes = Probes(file);
    std::vector<std::string> before;
    for (const auto& [s, k] : probes) before.push_back(ini.GetString(s, k, "\x01none"));
    (void)ini.GetString(section, key, "default");

    if (!ini.WriteString(section, key, value)) {
        FUZZ_CHECK(ReadFile(path) == file, "a refused write changed the file");
        return 0;
    }
    const std::string back = ini.GetString(section, key, "\x01none");
    FUZZ_CHECK(back == value.substr(0, CIniFile::kMaxValue),
               "[" + section + "] " + key + " written \"" + fuzz::Printable(value) +
                   "\" read back \"" + fuzz::Printable(back) + "\"");
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const auto& [s, k] = probes[i];
        if (EqualsNoCase(s, section) && EqualsNoCase(k, key)) continue;
        const std::string now = ini.GetString(s, k, "\x01none");
        FUZZ_CHECK(now == before[i], "writing [" + section + "] " + key + " changed [" + s + "] " +
                                         k + " from \"" + fuzz::Printable(before[i]) + "\" to \"" +
                                         fuzz::Printable(now) + "\"");
    }
    return 0;
}
