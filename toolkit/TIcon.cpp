#include "TIcon.h"

#include <cstdint>

namespace {
// Offsets are worked out in 64 bits: four 32-bit fields of the file can add up past what a
// 32-bit size_t holds, and a wrapped offset would land inside the file.
using Offset = std::uint64_t;

// Every read is checked against the file's end.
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

private:
    std::byte byte(Offset at) const
    {
        if (at >= data_.size())
            throw EIconError("icon is truncated");
        return data_[std::size_t(at)];
    }
    std::span<const std::byte> data_;
};

// Rows of a DIB are stored bottom-up, each padded to four bytes.
Offset rowBytes(int width, int bits)
{
    return ((Offset(width) * bits + 31) / 32) * 4;
}
} // namespace

QImage DecodeIcoImage(std::span<const std::byte> ico)
{
    const Reader in(ico);
    if (in.u16(0) != 0 || in.u16(2) != 1 || in.u16(4) < 1)
        throw EIconError("not an icon file");
    const Offset dib = in.u32(6 + 12);
    const int width = int(in.u32(dib + 4));
    const int height = int(in.u32(dib + 8)) / 2; // the height counts the colour and mask images
    const int bits = int(in.u16(dib + 14));
    if (in.u32(dib) < 40 || width <= 0 || width > 256 || height <= 0 || height > 256 ||
        (bits != 1 && bits != 4 && bits != 8))
        throw EIconError("unsupported icon format");
    std::uint32_t colours = in.u32(dib + 32);
    if (colours == 0)
        colours = 1u << bits;
    const Offset palette = dib + in.u32(dib);
    const Offset pixels = palette + 4 * Offset(colours);
    const Offset mask = pixels + rowBytes(width, bits) * height;
    // A file too short for the whole picture is refused before allocating for it.
    in.requireSize(mask + rowBytes(width, 1) * height);

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        throw EIconError("not enough memory for the icon");
    for (int y = 0; y < height; ++y) {
        const Offset row = pixels + rowBytes(width, bits) * (height - 1 - y);
        const Offset maskRow = mask + rowBytes(width, 1) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const Offset bit = Offset(x) * bits;
            const std::uint32_t index =
                (in.u8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= colours)
                throw EIconError("icon colour index out of range");
            const Offset entry = palette + 4 * Offset(index);
            const bool transparent = (in.u8(maskRow + x / 8) >> (7 - x % 8)) & 1;
            image.setPixel(x, y,
                           qRgba(int(in.u8(entry + 2)), int(in.u8(entry + 1)), int(in.u8(entry)),
                                 transparent ? 0 : 255));
        }
    }
    return image;
}
