/*
 * Returns a view of an uncompressed Qt resource's own bytes; a missing or compressed one gives an
 * empty span.
 */
#include "base/ResourceBytes.h"

#include <QResource>

std::span<const std::byte> ResourceBytes(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return {reinterpret_cast<const std::byte *>(resource.data()), std::size_t(resource.size())};
}
