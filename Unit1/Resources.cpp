#include "Resources.h"

#include <QResource>

namespace {
// Stored uncompressed, so the bytes can be used where they lie in the program image.
std::span<const std::byte> resourceBytes(const char *path)
{
    const QResource resource(QString::fromLatin1(path));
    Q_ASSERT(resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression);
    return {reinterpret_cast<const std::byte *>(resource.data()), std::size_t(resource.size())};
}
} // namespace

std::span<const std::byte> PictureJpeg()
{
    return resourceBytes(":/Unit1/picture.jpg");
}

std::span<const std::byte> PictureJpegDoubleDensity()
{
    return resourceBytes(":/Unit1/picture-2x.jpg");
}

std::span<const std::byte> FormIcon()
{
    return resourceBytes(":/Unit1/form.ico");
}

std::span<const std::byte> FormIcon16()
{
    return resourceBytes(":/Unit1/form-16.ico");
}

std::span<const std::byte> FormIcon48()
{
    return resourceBytes(":/Unit1/form-48.ico");
}

std::span<const std::byte> FormIcon64()
{
    return resourceBytes(":/Unit1/form-64.ico");
}
