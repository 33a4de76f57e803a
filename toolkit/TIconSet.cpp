#include "TIconSet.h"

#include "TIcon.h"

#include <QPixmap>

#include <cstdint>
#include <utility>

namespace {
// Every read is checked against the end of the file, so a short or lying header throws
// instead of reading past the resource.
class Bytes {
public:
    explicit Bytes(std::span<const std::byte> data)
        : data_(data)
    {
    }

    std::uint32_t u8(std::size_t at) const
    {
        if (at >= data_.size())
            throw EIconError("icon is truncated");
        return std::to_integer<std::uint32_t>(data_[at]);
    }
    std::uint32_t u16(std::size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(std::size_t at) const { return u16(at) | u16(at + 2) << 16; }
    std::size_t size() const { return data_.size(); }

private:
    std::span<const std::byte> data_;
};

// What the first image's header says, checked to be a size an icon can have.
struct Bitmap {
    std::size_t pixels; // offset of the colour bitmap
    int width;
    int height;
    int bits;
};

constexpr std::size_t kDirectory = 6; // ICONDIR; the first ICONDIRENTRY follows
constexpr int kLargestSide = 256;

Bitmap firstBitmap(const Bytes &in)
{
    if (in.u16(0) != 0 || in.u16(2) != 1 || in.u16(4) < 1)
        throw EIconError("not an icon file");
    const std::size_t dib = in.u32(kDirectory + 12);
    const std::uint32_t headerSize = in.u32(dib);
    const std::uint32_t width = in.u32(dib + 4);
    const std::uint32_t height = in.u32(dib + 8); // counts the colour and the mask bitmap
    const std::uint32_t bits = in.u16(dib + 14);
    const std::uint32_t compression = in.u32(dib + 16);
    if (headerSize < 40 || headerSize > in.size() || width < 1 || width > kLargestSide ||
        height < 2 || height > 2 * kLargestSide || height % 2 != 0 || compression != 0)
        throw EIconError("unsupported icon format");
    return {dib + headerSize, int(width), int(height / 2), int(bits)};
}
} // namespace

QImage DecodeTrueColourIcoImage(std::span<const std::byte> ico)
{
    const Bytes in(ico);
    const Bitmap bitmap = firstBitmap(in);
    if (bitmap.bits != 32)
        throw EIconError("not a 32-bit icon");
    const std::size_t rowBytes = 4 * std::size_t(bitmap.width);
    if (bitmap.pixels > in.size() || in.size() - bitmap.pixels < rowBytes * bitmap.height)
        throw EIconError("icon is truncated");

    // The alpha channel decides; the AND mask that follows is only for readers without alpha.
    // Every row lies inside the file (checked above), so the pixels are read without a check each.
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    if (image.isNull())
        throw EIconError("not enough memory for the icon");
    for (int y = 0; y < bitmap.height; ++y) {
        const std::byte *source =
            ico.data() + bitmap.pixels + rowBytes * std::size_t(bitmap.height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x, source += 4) {
            const auto channel = [source](int i) { return std::to_integer<int>(source[i]); };
            out[x] = qRgba(channel(2), channel(1), channel(0), channel(3)); // stored B, G, R, A
        }
    }
    return image;
}

QIcon DecodeIcoSet(std::span<const std::span<const std::byte>> icos)
{
    QIcon icon;
    for (const std::span<const std::byte> ico : icos) {
        QImage image = firstBitmap(Bytes(ico)).bits == 32 ? DecodeTrueColourIcoImage(ico)
                                                          : DecodeIcoImage(ico);
        // Handed over, so the pixmap takes the pixels over and converts them where they lie
        // instead of in a copy.
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
