// Writing files: every file is replaced atomically, and only regular files are
// ever written or read. Used by the programmer's Save, by Program.ini and by
// the command-line programs alike.
#pragma once

#include "image/CodeplugFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vmr {

constexpr const char* kNoErrorText = "Sorry, error not find.";

// The system's own text for an error number (errno), or "Sorry, error not find."
// when the system has none for it.
std::string SystemErrorText(int errnum);

// Whether path can be written as a file: it must name a regular file or nothing
// yet, in a folder where a new file can be created. Checked before long work,
// so that its result is not lost at the end; fails with FileError::Write.
FileResult CheckOutputPath(const std::filesystem::path& path);

// Whether path names a regular file that can be read; a folder, FIFO, device or
// socket is refused with a sentence saying what it is (FileError::Open). A path
// that does not exist passes; opening it then says so.
FileResult CheckInputPath(const std::filesystem::path& path);

// Writes bytes to path through a temporary file in the same folder that is
// flushed, synced and renamed over the target; the old file survives a failure.
// Anything but a regular file or a new name is refused and left alone. The
// path's bytes are used as given, whatever their encoding.
FileResult WriteFileAtomically(const std::filesystem::path& path,
                               const std::vector<std::uint8_t>& bytes);

// Writes bytes as a new file at path, whole or not at all: the complete,
// synced temporary file gets the name only if the name is still free, so a
// program killed half-way leaves no file of that name, and an existing file is
// never replaced (then exists is set). Hidden temporary files that a killed
// writer left beside a file are removed when that file is written next.
FileResult WriteNewFileAtomically(const std::filesystem::path& path,
                                  const std::vector<std::uint8_t>& bytes, bool& exists);

// Removes every hidden temporary file in folder that a killed writer of this
// program left there (a folder of the program's own, such as the backups).
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// The 69,632 bytes of a codeplug file, written atomically.
FileResult WriteCodeplugFile(const std::filesystem::path& path, const RadioImage& image,
                             const ToneStandardTable& tones);

} // namespace vmr
