#include "app/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace vmr {

namespace {

std::string Shown(const fs::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.native();
#endif
}

// What a path is when it is not a regular file.
std::string KindText(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory:
        return "it is a folder";
    case fs::file_type::fifo:
        return "it is a FIFO (named pipe)";
    case fs::file_type::block:
    case fs::file_type::character:
        return "it is a device";
    case fs::file_type::socket:
        return "it is a socket";
    default:
        return "it is not a regular file";
    }
}

FileResult WriteFailure(const char* what, const fs::path& path, const std::string& why) {
    return {false, std::string(what) + " " + Shown(path) + ": " + why, FileError::Write};
}

// The file a write replaces: the target of a symbolic link, so that the link
// stays and the file it names gets the new contents.
fs::path WriteTarget(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path target = fs::canonical(path, ec);
    return ec ? path : target;
}

fs::path FolderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

} // namespace

std::string SystemErrorText(int errnum) {
    if (errnum == 0) return kNoErrorText;
    const std::string text = std::generic_category().message(errnum);
    if (text.empty() || text.rfind("Unknown error", 0) == 0) return kNoErrorText;
    return text;
}

FileResult CheckInputPath(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {true, {}};
    return {false,
            "Cannot read " + Shown(path) + ": " + KindText(st.type()) + ", not a codeplug file",
            FileError::Open};
}

FileResult CheckOutputPath(const fs::path& path) {
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return WriteFailure("Cannot write", path,
                            KindText(st.type()) + "; only a regular file or a new name is written");
#ifndef _WIN32
    // The write goes through a new file in the target's folder: try one.
    const fs::path folder = FolderOf(WriteTarget(path));
    const fs::path probe = folder / (".vmr-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST)
        return WriteFailure("Cannot create", path, SystemErrorText(errno));
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
    }
#else
    if (!fs::is_directory(FolderOf(path), ec))
        return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));
#endif
    return {true, {}};
}

#ifndef _WIN32

FileResult WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return WriteFailure("Cannot write", path,
                            KindText(st.type()) + "; only a regular file or a new name is written");
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));

    const fs::path target = WriteTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;

    // A fresh name beside the target; O_EXCL never opens what is already there.
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = FolderOf(target) / ("." + target.filename().native() + ".part" +
                                   std::to_string(::getpid()) + "-" + std::to_string(attempt));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return WriteFailure("Cannot create", path, SystemErrorText(errno));

    const auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return WriteFailure(what, path, SystemErrorText(err));
    };
    // The new file keeps the old one's permissions.
    if (existed) (void)::fchmod(fd, old.st_mode & 07777);
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("Cannot write", errno);
        }
        if (n == 0) return fail("Cannot write", EIO);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("Cannot save", errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return WriteFailure("Cannot save", path, SystemErrorText(err));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return WriteFailure("Cannot save", path, SystemErrorText(err));
    }
    // The new name itself survives a crash only once the folder is synced.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {true, {}};
}

#else

FileResult WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return WriteFailure("Cannot write", path,
                            KindText(st.type()) + "; only a regular file or a new name is written");
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));
    fs::path temp = path;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return WriteFailure("Cannot create", path, SystemErrorText(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const int err = errno;
            out.close();
            fs::remove(temp, ec);
            return WriteFailure("Cannot write", path, SystemErrorText(err));
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return WriteFailure("Cannot save", path, ec.message());
    }
    return {true, {}};
}

#endif

FileResult WriteCodeplugFile(const fs::path& path, const RadioImage& image,
                             const ToneStandardTable& tones) {
    return WriteFileAtomically(path, SerializeCodeplug(image, tones));
}

} // namespace vmr
