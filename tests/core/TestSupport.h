// Helpers shared by the core tests.
#pragma once

#include "image/Codecs.h"
#include "image/CodeplugFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vmr::test {

// The four-byte frequency at an image address. The tests name addresses as
// the radio's memory map gives them, apart from the layout they check.
inline int FreqAt(const RadioImage& image, std::size_t at) {
    return DecodeFreqBytes(image.data() + at);
}
inline void SetFreqAt(RadioImage& image, std::size_t at, int count) {
    EncodeFreqBytes(image.data() + at, count);
}

// The bin folder of the build, where Default.dat is generated.
inline std::string BinDir() {
    return VMR_BIN_DIR;
}
inline std::string DefaultDat() {
    return BinDir() + "/Default.dat";
}

// A fresh folder for one test, removed at the end.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("vmr-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace vmr::test
