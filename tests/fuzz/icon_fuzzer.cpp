#include "TIcon.h"

#include <cstdint>
#include <cstdlib>

// Any file either decodes to an icon of at most 256 pixels on a side or raises EIconError.
// Anything else, another exception included, ends the run as a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QImage image;
    try {
        image = DecodeIcoImage({reinterpret_cast<const std::byte *>(data), size});
    } catch (const EIconError &) {
        return 0;
    }
    if (image.isNull() || image.width() > 256 || image.height() > 256)
        std::abort();
    return 0;
}
