#include "TIconSet.h"

#include "TIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

namespace {
QImage decodeIco(std::span<const std::byte> ico)
{
    return firstBitmap(Bytes(ico)).bits == 32 ? DecodeTrueColourIcoImage(ico) : DecodeIcoImage(ico);
}

// Chooses and scales a size as Qt's own pixmap icons do: the smallest at least as large as asked
// for, or else the largest, brought down to the size asked for but never up. The sizes stay in
// their files and each is decoded when asked for: the window system takes a copy of every size
// once, and decoded sizes kept besides would only hold memory. Window icons are shown in one
// mode, so every mode and state gives the same pixmap.
class IcoSetEngine : public QIconEngine {
public:
    explicit IcoSetEngine(std::span<const std::span<const std::byte>> icos)
        : icos_(icos.begin(), icos.end())
    {
        for (const std::span<const std::byte> ico : icos_)
            sizes_.append(decodeIco(ico).size()); // a damaged size throws here, not when drawn
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const qsizetype best = bestFor(size);
        if (best < 0)
            return {};
        const QPixmap stored = QPixmap::fromImage(decodeIco(icos_[std::size_t(best)]));
        const QSize shown = fitted(stored.size(), size);
        return shown == stored.size()
                   ? stored
                   : stored.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const qsizetype best = bestFor(size);
        return best < 0 ? QSize() : fitted(sizes_[best], size);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    bool isNull() override { return sizes_.isEmpty(); }
    QIconEngine *clone() const override { return new IcoSetEngine(*this); }
    QString key() const override { return QStringLiteral("IcoSetEngine"); }

private:
    static QSize fitted(QSize stored, const QSize &asked)
    {
        if (stored.width() > asked.width() || stored.height() > asked.height())
            stored.scale(asked, Qt::KeepAspectRatio);
        return stored;
    }

    qsizetype bestFor(const QSize &size) const
    {
        const auto area = [](const QSize &s) { return qint64(s.width()) * s.height(); };
        if (sizes_.isEmpty())
            return -1;
        qsizetype best = 0;
        for (qsizetype i = 1; i < sizes_.size(); ++i) {
            const qint64 a = area(sizes_[best]), b = area(sizes_[i]);
            const bool bothLarge = std::min(a, b) >= area(size);
            if (bothLarge ? b < a : b > a)
                best = i;
        }
        return best;
    }

    std::vector<std::span<const std::byte>> icos_;
    QList<QSize> sizes_;
};
} // namespace

QIcon DecodeIcoSet(std::span<const std::span<const std::byte>> icos)
{
    return QIcon(new IcoSetEngine(icos));
}
