// File writing for the Qt programs: paths from the user interface go to the
// atomic writer of app/FileWriter.h under the bytes the file system spells them.
#pragma once

#include "app/FileWriter.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vmr {

FileResult WriteFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes);
FileResult WriteCodeplugFile(const QString& path, const RadioImage& image,
                             const ToneStandardTable& tones);

// A path from the user interface as the file system spells it.
std::filesystem::path NativePath(const QString& path);

} // namespace vmr
