#include "images/IcoDecoder.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Either an icon of at most 256 pixels on a side or EIconError; anything else, another exception
// included, ends the run as a fault.
void decode(std::span<const std::byte> ico)
{
    QImage image;
    try {
        image = DecodeIcoImage(ico);
    } catch (const EIconError &) {
        return;
    }
    if (image.isNull() || image.width() > 256 || image.height() > 256)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::byte> ico(reinterpret_cast<const std::byte *>(data), size);
    decode(ico);
    return 0;
}
