#include "images/IcoDecoder.h"

#include <QPixmap>

#include <cstdint>

namespace {
// Offsets are worked out in 64 bits: four 32-bit fields of the file can add up past what a
// 32-bit size_t holds, and a wrapped offset would land inside the file.
using Offset = std::uint64_t;

constexpr Offset kDirectory = 6; // ICONDIR; the first ICONDIRENTRY follows
constexpr int kLargestSide = 256;

// Every read is checked against the file's end, so a short or lying header throws instead of
// reading past the data.
class Reader {
public:
    explicit Reader(std::span<const std::byte> data)
        : data_(data)
    {
    }

    std::uint32_t u8(Offset at) const { return std::to_integer<std::uint32_t>(byte(at)); }
    std::uint32_t u16(Offset at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(Offset at) const { return u16(at) | u16(at + 2) << 16; }
    void requireSize(Offset size) const
    {
        if (size > data_.size())
            throw EIconError("icon is truncated");
    }
    const std::byte *at(Offset offset) const { return data_.data() + std::size_t(offset); }

private:
    std::byte byte(Offset at) const
    {
        if (at >= data_.size())
            throw EIconError("icon is truncated");
        return data_[std::size_t(at)];
    }
    std::span<const std::byte> data_;
};

// What the first image's header says, checked to be a size an icon can have.
struct Bitmap {
    Offset header; // the BITMAPINFOHEADER
    Offset pixels; // the colour bitmap, after the header (and the palette, if any)
    int width;
    int height; // of the colour bitmap alone
    int bits;
};

// Rows of a DIB are stored bottom-up, each padded to four bytes.
Offset rowBytes(int width, int bits)
{
    return ((Offset(width) * bits + 31) / 32) * 4;
}

Bitmap firstBitmap(const Reader &in)
{
    if (in.u16(0) != 0 || in.u16(2) != 1 || in.u16(4) < 1)
        throw EIconError("not an icon file");
    const Offset dib = in.u32(kDirectory + 12);
    const std::uint32_t headerSize = in.u32(dib);
    const std::uint32_t width = in.u32(dib + 4);
    const std::uint32_t height = in.u32(dib + 8); // counts the colour and the mask bitmap
    const std::uint32_t bits = in.u16(dib + 14);
    const std::uint32_t compression = in.u32(dib + 16);
    const bool palette = bits == 1 || bits == 4 || bits == 8;
    if (headerSize < 40 || width < 1 || width > kLargestSide || height < 2 ||
        height > 2 * kLargestSide || height % 2 != 0 || compression != 0 ||
        !(palette || bits == 32))
        throw EIconError("unsupported icon format");
    return {dib, dib + headerSize, int(width), int(height / 2), int(bits)};
}

QImage newImage(const Bitmap &bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    if (image.isNull())
        throw EIconError("not enough memory for the icon");
    return image;
}

// A palette image: each pixel an index into the colours after the header, cut out by the AND
// mask that follows the colour bitmap.
QImage decodePalette(const Reader &in, Bitmap bitmap)
{
    std::uint32_t colours = in.u32(bitmap.header + 32);
    if (colours == 0)
        colours = 1u << bitmap.bits;
    const Offset palette = bitmap.pixels;
    const Offset pixels = palette + 4 * Offset(colours);
    const Offset colourRow = rowBytes(bitmap.width, bitmap.bits);
    const Offset maskRow = rowBytes(bitmap.width, 1);
    const Offset mask = pixels + colourRow * bitmap.height;
    // A file too short for the whole picture is refused before allocating for it.
    in.requireSize(mask + maskRow * bitmap.height);

    QImage image = newImage(bitmap);
    const std::uint32_t indexMask = (1u << bitmap.bits) - 1;
    for (int y = 0; y < bitmap.height; ++y) {
        const Offset row = pixels + colourRow * (bitmap.height - 1 - y);
        const Offset maskBits = mask + maskRow * (bitmap.height - 1 - y);
        for (int x = 0; x < bitmap.width; ++x) {
            const Offset bit = Offset(x) * bitmap.bits;
            const std::uint32_t index =
                (in.u8(row + bit / 8) >> (8 - bitmap.bits - bit % 8)) & indexMask;
            if (index >= colours)
                throw EIconError("icon colour index out of range");
            const Offset entry = palette + 4 * Offset(index);
            const bool transparent = (in.u8(maskBits + x / 8) >> (7 - x % 8)) & 1;
            image.setPixel(x, y,
                           qRgba(int(in.u8(entry + 2)), int(in.u8(entry + 1)), int(in.u8(entry)),
                                 transparent ? 0 : 255));
        }
    }
    return image;
}

// A 32-bit image: the alpha channel decides; the AND mask that follows is only for readers
// without alpha.
QImage decodeTrueColour(const Reader &in, Bitmap bitmap)
{
    const Offset row = 4 * Offset(bitmap.width);
    in.requireSize(bitmap.pixels + row * bitmap.height);
    // Every row lies inside the file (checked above), so the pixels are read without a check each.
    QImage image = newImage(bitmap);
    for (int y = 0; y < bitmap.height; ++y) {
        const std::byte *source = in.at(bitmap.pixels + row * (bitmap.height - 1 - y));
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x, source += 4) {
            const auto channel = [source](int i) { return std::to_integer<int>(source[i]); };
            out[x] = qRgba(channel(2), channel(1), channel(0), channel(3)); // stored B, G, R, A
        }
    }
    return image;
}
} // namespace

QImage DecodeIcoImage(std::span<const std::byte> ico)
{
    const Reader in(ico);
    const Bitmap bitmap = firstBitmap(in);
    return bitmap.bits == 32 ? decodeTrueColour(in, bitmap) : decodePalette(in, bitmap);
}

QIcon DecodeIcoSet(std::span<const std::span<const std::byte>> icos)
{
    QIcon icon;
    for (const std::span<const std::byte> ico : icos)
        icon.addPixmap(QPixmap::fromImage(DecodeIcoImage(ico)));
    return icon;
}
