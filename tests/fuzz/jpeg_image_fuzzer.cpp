#include "images/TJPEGImage.h"

#include <cstdint>
#include <cstdlib>

// Any stream either decodes to a picture within the decoder's limits or raises EJPEGError.
// Anything else, another exception included, ends the run as a fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TJPEGImage picture;
    try {
        picture.LoadFromBytes({reinterpret_cast<const std::byte *>(data), size});
    } catch (const EJPEGError &) {
        return 0;
    }
    const QImage &image = picture.Image();
    const bool withinLimits = !image.isNull() && image.format() == QImage::Format_RGB32 &&
                              image.width() <= 16384 && image.height() <= 16384 &&
                              std::int64_t(image.width()) * image.height() <= (64 << 20);
    if (!withinLimits)
        std::abort();
    return 0;
}
