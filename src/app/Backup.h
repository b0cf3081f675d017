// Backups of the images that travel to and from the radio: every read is kept
// as it arrived and every write as it is about to be sent, each in a file of
// its own that no later backup replaces.
#pragma once

#include "image/CodeplugFile.h"
#include "image/RadioImage.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vmr {

enum class BackupKind { Read, Write };

inline constexpr const char* kDefaultBackupModel = "VMR-417";
inline constexpr const char* kBackupFolderName = "Backups";

// A local date and time, to the second.
struct BackupTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
BackupTime LocalBackupTimeNow();

// "<model>-YYYYMMDD-HHMMSS-read.dat" or "…-write.dat"; an empty model is the
// default one. A model with a path separator in it has it replaced by '_', so
// the name stays inside its folder.
std::string BackupFileName(std::string_view model, const BackupTime& time, BackupKind kind);

// name for n = 1, else name-n (before ".dat"), in dir.
std::filesystem::path NumberedBackupPath(const std::filesystem::path& dir, const std::string& name,
                                         int n);

struct BackupResult {
    bool ok = false;
    std::filesystem::path path; // the file written, when ok
    std::string error;          // a sentence for the user when !ok
};

// Creates dir when missing and writes the codeplug atomically under the first
// numbered name that is free there; an existing file is never replaced.
BackupResult SaveBackup(const std::filesystem::path& dir, std::string_view model,
                        const BackupTime& time, BackupKind kind, const RadioImage& image,
                        const ToneStandardTable& tones);

} // namespace vmr
