/*
 * Passes paths from the user interface to the std::filesystem::path overload of
 * WriteFileAtomically by way of NativePath. WriteCodeplugFile first serialises the image with the
 * tone table.
 */
#include "app/qt/FileIo.h"

#include <QFile>

namespace vmr {

FileResult WriteFileAtomically(const QString& path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomically(NativePath(path), bytes);
}

FileResult WriteCodeplugFile(const QString& path, const RadioImage& image,
                             const ToneStandardTable& tones) {
    return WriteFileAtomically(NativePath(path), SerializeCodeplug(image, tones));
}

std::filesystem::path NativePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    // QFile::encodeName gives the file system's byte spelling of the path; the explicit size
    // copies exactly those bytes.
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

} // namespace vmr
