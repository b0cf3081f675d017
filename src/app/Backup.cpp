/*
 * Builds backup file names from a model and a local time, and writes a serialized codeplug under
 * the first free numbered form of such a name. SaveBackup creates the folder and removes stale
 * temporary files. It then tries name, name-2, name-3 and so on through the atomic new-file
 * writer, moving to the next number only while the failure reports an existing file, and stopping
 * at 10000. An error message carries the backup's path once, followed by the system's reason.
 */
#include "app/Backup.h"

#include "app/FileWriter.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace vmr {

namespace fs = std::filesystem;

namespace {

// Zero-pads on the left to width, and a negative value becomes 0. For example, (7, 2) gives "07",
// while (12345, 4) stays "12345" and is never cut.
void AppendDigits(std::string& out, int value, int width) {
    std::string digits = std::to_string(value < 0 ? 0 : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

BackupTime LocalBackupTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar values.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string BackupFileName(std::string_view model, const BackupTime& time, BackupKind kind) {
    std::string name(model.empty() ? std::string_view(kDefaultBackupModel) : model);
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    name += '-';
    AppendDigits(name, time.year, 4);
    AppendDigits(name, time.month, 2);
    AppendDigits(name, time.day, 2);
    name += '-';
    AppendDigits(name, time.hour, 2);
    AppendDigits(name, time.minute, 2);
    AppendDigits(name, time.second, 2);
    name += kind == BackupKind::Read ? "-read.dat" : "-write.dat";
    return name;
}

// The number goes before the last extension. For example, "X-read.dat" with n = 3 becomes
// "X-read-3.dat", and n of 1 or less keeps the plain name.
fs::path NumberedBackupPath(const fs::path& dir, const std::string& name, int n) {
    const fs::path first = dir / fs::path(name);
    if (n <= 1) return first;
    return dir /
           fs::path(first.stem().string() + "-" + std::to_string(n) + first.extension().string());
}

BackupResult SaveBackup(const fs::path& dir, std::string_view model, const BackupTime& time,
                        BackupKind kind, const RadioImage& image, const ToneStandardTable& tones) {
    BackupResult result;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        result.error =
            "Cannot create the backup folder " + dir.string() + ": " + SystemErrorText(ec.value());
        return result;
    }
    // The backup appears under its name complete or not at all, and takes
    // the first numbered name no other backup has: a backup made at the same
    // moment by another program never replaces this one, nor this one it.
    RemoveStaleTemporaryFiles(dir);
    const std::string name = BackupFileName(model, time, kind);
    const std::vector<std::uint8_t> bytes = SerializeCodeplug(image, tones);
    fs::path path;
    for (int n = 1;; ++n) {
        path = NumberedBackupPath(dir, name, n);
        bool exists = false;
        const FileResult written = WriteNewFileAtomically(path, bytes, exists);
        if (written.ok) break;
        // Any failure other than an existing file ends the search at once, and so does reaching
        // the 10000th name.
        if (!exists || n >= 10000) {
            // The path once, then the system's reason.
            const std::string named = path.string() + ": ";
            // The writer's error may already name the path, so that prefix is cut to keep the path
            // from appearing twice.
            const std::size_t at = written.error.find(named);
            const std::string why =
                at == std::string::npos ? written.error : written.error.substr(at + named.size());
            result.error = "Cannot write the backup " + path.string() + ": " + why;
            return result;
        }
    }
    result.ok = true;
    result.path = path;
    return result;
}

} // namespace vmr
