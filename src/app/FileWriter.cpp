/*
 * Writes files so that a reader sees either the old contents or the complete new ones, and checks
 * paths before a read or a write. On POSIX systems the bytes go to a hidden ".NAME.part<pid>-<n>"
 * file beside the target, which is synced and then renamed over the target, or hard-linked when
 * the name must be new; the folder is synced last. Parts of dead processes are removed before each
 * write. On Windows a "NAME.part" file is written through a stream and renamed over the target,
 * with no syncing.
 */
#include "app/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace vmr {

namespace {

std::string Shown(const fs::path& path) {
#ifdef _WIN32
    // On Windows the path goes through UTF-8 so messages keep non-ASCII names; elsewhere the
    // native bytes are used as they are.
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
    // Any error, or a link that cannot be resolved, leaves the path as given, so the rename then
    // replaces the link itself.
    if (!fs::is_symlink(path, ec)) return path;
    const fs::path target = fs::canonical(path, ec);
    return ec ? path : target;
}

fs::path FolderOf(const fs::path& path) {
    // A bare file name has no parent path, so its folder is the current one.
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

} // namespace

std::string SystemErrorText(int errnum) {
    if (errnum == 0) return kNoErrorText;
    const std::string text = std::generic_category().message(errnum);
    // An empty message or one starting "Unknown error" is replaced by kNoErrorText.
    if (text.empty() || text.rfind("Unknown error", 0) == 0) return kNoErrorText;
    return text;
}

FileResult CheckInputPath(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    // A status error or a missing file passes here and is left to the read that follows; only an
    // existing non-regular file is refused.
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return {true, {}};
    return {false,
            "Cannot read " + Shown(path) + ": " + KindText(st.type()) + ", not a codeplug file",
            FileError::Open};
}

FileResult CheckOutputPath(const fs::path& path) {
    // An empty path is reported as ENOENT before any file system call.
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return WriteFailure("Cannot write", path,
                            KindText(st.type()) + "; only a regular file or a new name is written");
#ifndef _WIN32
    // The write goes through a new file in the target's folder: try one.
    const fs::path folder = FolderOf(WriteTarget(path));
    // The probe name carries the process id, and O_EXCL makes the open fail rather than reuse a
    // file already there.
    const fs::path probe = folder / (".vmr-probe-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A probe already present counts as a pass; any other error, such as EACCES for a read-only
    // folder, is reported with its system text.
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

namespace {

// Hidden temporary files in folder left by a writer that was killed:
// ".NAME.part<pid>-<n>" of a process that no longer runs, NAME being
// only as given when not empty.
void RemoveStaleParts(const fs::path& folder, const std::string& only) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().native();
        const std::size_t part = name.rfind(".part");
        // A name qualifies only as '.', NAME, ".part", a pid, '-' and a counter; part < 2 refuses
        // a name with an empty NAME.
        if (name.size() < 2 || name[0] != '.' || part == std::string::npos || part < 2) continue;
        // With only set, the text between the leading dot and ".part" must equal it exactly.
        if (!only.empty() && name.compare(1, part - 1, only) != 0) continue;
        if (!only.empty() && part - 1 != only.size()) continue;
        const std::string rest = name.substr(part + 5);
        const std::size_t dash = rest.find('-');
        // The pid must be 1 to 9 digits and the counter at least one digit; for ".a.part123-4",
        // rest is "123-4" and process 123 is probed.
        if (dash == 0 || dash == std::string::npos ||
            rest.find_first_not_of("0123456789") != dash ||
            rest.find_first_not_of("0123456789", dash + 1) != std::string::npos ||
            dash + 1 == rest.size() || dash > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
        if (pid == ::getpid()) continue;
        // Signal 0 sends nothing; only ESRCH, no such process, lets the file be removed.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue; // still running, or not ours to judge
        std::error_code removed;
        fs::remove(it->path(), removed);
    }
}

struct TempFile {
    fs::path path;
    FileResult result{true, {}};
};

// Writes bytes into a fresh hidden file beside target, synced and closed.
TempFile WriteTemp(const fs::path& path, const fs::path& target,
                   const std::vector<std::uint8_t>& bytes, const struct stat* old) {
    // Only stale parts of this target's name are cleared here; RemoveStaleTemporaryFiles clears
    // them for every name.
    RemoveStaleParts(FolderOf(target), target.filename().native());
    TempFile t;
    // A fresh name beside the target; O_EXCL never opens what is already there.
    int fd = -1;
    // Up to 100 names are tried, counters 0 to 99; only EEXIST moves on to the next counter, any
    // other error stops at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        t.path = FolderOf(target) / ("." + target.filename().native() + ".part" +
                                     std::to_string(::getpid()) + "-" + std::to_string(attempt));
        fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        t.result = WriteFailure("Cannot create", path, SystemErrorText(errno));
        return t;
    }
    // Every failure after the open closes and deletes the temporary file, so the target name is
    // never given a partial file.
    const auto fail = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(t.path.c_str());
        t.result = WriteFailure(what, path, SystemErrorText(err));
        return t;
    };
    // The new file keeps the old one's permissions.
    if (old) (void)::fchmod(fd, old->st_mode & 07777);
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may store fewer bytes than asked; the loop moves on by n until all are written and
        // retries after EINTR.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("Cannot write", errno);
        }
        // A write of zero bytes with data left would repeat for ever, so it is reported as EIO.
        if (n == 0) return fail("Cannot write", EIO);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data reach the disk before the rename, so the name that follows points at complete
    // contents.
    if (::fsync(fd) != 0) return fail("Cannot save", errno);
    if (::close(fd) != 0) {
        // errno is saved before unlink can change it.
        const int err = errno;
        ::unlink(t.path.c_str());
        t.result = WriteFailure("Cannot save", path, SystemErrorText(err));
    }
    return t;
}

// The new name itself survives a crash only once the folder is synced.
void SyncFolder(const fs::path& target) {
    // A failure to open or sync the folder is not reported; the rename has already taken place.
    const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void RemoveStaleTemporaryFiles(const fs::path& folder) {
    RemoveStaleParts(folder, {});
}

FileResult WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // status follows links, so a link to a regular file passes and a link to a folder is refused.
    const fs::file_status st = fs::status(path, ec);
    if (fs::exists(st) && !fs::is_regular_file(st))
        return WriteFailure("Cannot write", path,
                            KindText(st.type()) + "; only a regular file or a new name is written");
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));

    const fs::path target = WriteTarget(path);
    struct stat old {};
    // Only when stat succeeds is old passed on; a new name gets no fchmod.
    const bool existed = ::stat(target.c_str(), &old) == 0;
    const TempFile temp = WriteTemp(path, target, bytes, existed ? &old : nullptr);
    if (!temp.result.ok) return temp.result;
    // rename replaces the target in one step, so readers see the old contents or the new, never a
    // mix.
    if (::rename(temp.path.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.path.c_str());
        return WriteFailure("Cannot save", path, SystemErrorText(err));
    }
    SyncFolder(target);
    return {true, {}};
}

FileResult WriteNewFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                                  bool& exists) {
    exists = false;
    if (path.empty()) return WriteFailure("Cannot create", path, SystemErrorText(ENOENT));
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    if (fs::exists(fs::symlink_status(path, ec))) {
        exists = true;
        return WriteFailure("Cannot create", path, SystemErrorText(EEXIST));
    }
    const TempFile temp = WriteTemp(path, path, bytes, nullptr);
    if (!temp.result.ok) return temp.result;
    // A hard link gives the complete file its name only if the name is free.
    int err = ::link(temp.path.c_str(), path.c_str()) == 0 ? 0 : errno;
    // These errors mean the file system gives no hard link; the name is then checked and the
    // temporary file renamed to it.
    if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK) {
        // A file system without hard links: the name was free a moment ago.
        err = 0;
        if (fs::exists(fs::symlink_status(path, ec)))
            err = EEXIST;
        else if (::rename(temp.path.c_str(), path.c_str()) != 0)
            err = errno;
    }
    ::unlink(temp.path.c_str());
    if (err != 0) {
        // exists tells the caller that the name was taken, apart from any other failure.
        exists = err == EEXIST;
        return WriteFailure("Cannot create", path, SystemErrorText(err));
    }
    SyncFolder(path);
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
    // The temporary name is the target's name plus ".part"; trunc empties a leftover one.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return WriteFailure("Cannot create", path, SystemErrorText(errno));
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // The stream state after flush covers both the write and the flush.
        if (!out) {
            const int err = errno;
            out.close();
            fs::remove(temp, ec);
            return WriteFailure("Cannot write", path, SystemErrorText(err));
        }
    }
    // fs::rename replaces an existing target; on failure the temporary file is removed and the
    // error code's own message is shown.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return WriteFailure("Cannot save", path, ec.message());
    }
    return {true, {}};
}

// There is no cleanup on Windows; the single ".part" name is truncated at the next write.
void RemoveStaleTemporaryFiles(const fs::path&) {}

FileResult WriteNewFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes,
                                  bool& exists) {
    std::error_code ec;
    // An existing name is refused; otherwise the ordinary atomic write creates it.
    exists = fs::exists(path, ec);
    if (exists) return WriteFailure("Cannot create", path, SystemErrorText(EEXIST));
    return WriteFileAtomically(path, bytes);
}

#endif

FileResult WriteCodeplugFile(const fs::path& path, const RadioImage& image,
                             const ToneStandardTable& tones) {
    // The whole file is built in memory and handed to the atomic write in one piece.
    return WriteFileAtomically(path, SerializeCodeplug(image, tones));
}

} // namespace vmr
