// Test helpers around the operating system: the system's error texts in
// English, and a folder too small for a codeplug.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <sys/mount.h>

namespace vmr::test {

// The system's texts in English whatever the test's locale.
class EnglishMessages {
public:
    EnglishMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)) {
        std::setlocale(LC_MESSAGES, "C");
    }
    ~EnglishMessages() { std::setlocale(LC_MESSAGES, saved_.c_str()); }
    EnglishMessages(const EnglishMessages&) = delete;
    EnglishMessages& operator=(const EnglishMessages&) = delete;

private:
    std::string saved_;
};

// A small file system (64 KiB) mounted on a folder, so that a codeplug does
// not fit into it. Mounting needs root; elsewhere Mounted() is false and the
// test skips itself.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path dir) : dir_(std::move(dir)) {
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount(dir_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    bool mounted_ = false;
};

} // namespace vmr::test
