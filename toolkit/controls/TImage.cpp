/*
 * Paints a picture, choosing between the normal image and a double-density copy by the device
 * pixel ratio at each paint. The copy stays an undecoded span of bytes until a paint at a ratio
 * above 1 asks for it. The decoded image, or the failure, is then remembered until either setter
 * clears it.
 */
#include "controls/TImage.h"

#include "controls/AccessibleRole.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {
class ImageWidget : public QWidget {
public:
    explicit ImageWidget(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
    }

    void setImage(const QImage &image)
    {
        // The copy was checked against the old picture's size, so that result is dropped and the
        // next dense paint checks again. This also lets the stream be set before the picture.
        image_ = image;
        highDensity_ = QImage();
        highDensityFailed_ = false;
        update();
    }

    void setHighDensityStream(std::span<const std::byte> stream)
    {
        highDensityStream_ = stream;
        highDensity_ = QImage();
        highDensityFailed_ = false;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QImage &shown = imageFor(painter.device()->devicePixelRatioF());
        if (shown.isNull())
            return;
        // At a ratio of 2 the copy maps one to one; at 1.5 or 3 it is scaled, and smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QPointF(0, 0), shown);
    }

private:
    const QImage &imageFor(qreal ratio)
    {
        // After a failure the normal picture is used without another try, so a bad stream costs
        // one decode and one warning, not one per paint.
        if (ratio <= 1 || highDensityStream_.empty() || highDensityFailed_)
            return image_;
        if (highDensity_.isNull())
            decodeHighDensity();
        return highDensity_.isNull() ? image_ : highDensity_;
    }

    // A copy that cannot be decoded, or that would not cover the picture's logical size
    // exactly, leaves the picture as it is rather than break the paint.
    void decodeHighDensity()
    {
        TJPEGImage copy;
        try {
            copy.LoadFromBytes(highDensityStream_);
        } catch (const EJPEGError &error) {
            qWarning("High-density picture not shown: %s", error.what());
            highDensityFailed_ = true;
            return;
        }
        // A 100x80 picture needs a copy of exactly 200x160; 199x160 is refused.
        if (copy.Image().size() != image_.size() * 2) {
            qWarning("High-density picture not shown: %dx%d is not twice %dx%d", copy.Width(),
                     copy.Height(), image_.width(), image_.height());
            highDensityFailed_ = true;
            return;
        }
        highDensity_ = copy.Image();
        // At ratio 2 a 200x160 copy covers 100x80 logical pixels, the same area as the normal
        // picture.
        highDensity_.setDevicePixelRatio(2);
    }

    QImage image_;
    std::span<const std::byte> highDensityStream_;
    QImage highDensity_;
    bool highDensityFailed_ = false;
};
} // namespace

TImage::TImage(QWidget *parent)
    : TControl(new ImageWidget(parent))
{
    SetAccessibleRole(widget_, QAccessible::Graphic);
}

void TImage::SetPicture(const TJPEGImage &picture)
{
    picture_ = picture;
    static_cast<ImageWidget *>(widget_)->setImage(picture.Image());
}

void TImage::SetHighDensityPicture(std::span<const std::byte> stream)
{
    static_cast<ImageWidget *>(widget_)->setHighDensityStream(stream);
}
