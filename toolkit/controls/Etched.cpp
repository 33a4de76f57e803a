#include "controls/Etched.h"

#include "base/TColor.h"

#include <QPainter>

#include <algorithm>

namespace {
// The lines in device pixels. Scaled as logical pixels, a one-pixel line covers one or two device
// pixels depending on where it falls at a fractional scale factor, so each side would come out
// its own width; laid on the device grid instead, every line is as wide as one logical pixel to
// the nearest whole device pixel. The edges round as Qt rounds a widget's own clip, so the lines
// meet the edges of the widget that draws them.
struct DeviceLines {
    QRect rect; // the rectangle's device pixels
    int width;  // one line's width in device pixels
};

DeviceLines deviceLines(const QPainter &painter, const QRect &rect)
{
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(QRectF(rect));
    const QPoint topLeft = exact.topLeft().toPoint();
    const QPoint end = exact.bottomRight().toPoint();
    return {QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())),
            std::max(1, qRound(toDevice.m11()))};
}

// Makes the painter work in device pixels while it lives.
class DevicePixelPainting {
public:
    explicit DevicePixelPainting(QPainter &painter)
        : painter_(painter)
    {
        painter_.save();
        painter_.setWorldTransform(painter_.deviceTransform().inverted() *
                                   painter_.worldTransform());
    }
    ~DevicePixelPainting() { painter_.restore(); }
    DevicePixelPainting(const DevicePixelPainting &) = delete;
    DevicePixelPainting &operator=(const DevicePixelPainting &) = delete;

private:
    QPainter &painter_;
};

// A ring of the given width just inside the rectangle, filled as four strips: plain fills are
// several times cheaper than the stroker, and every group frame is drawn at start-up.
void ring(QPainter &painter, const QRect &outer, int width, const QColor &colour)
{
    painter.fillRect(outer.left(), outer.top(), outer.width(), width, colour);
    painter.fillRect(outer.left(), outer.bottom() + 1 - width, outer.width(), width, colour);
    const int sideHeight = outer.height() - 2 * width;
    painter.fillRect(outer.left(), outer.top() + width, width, sideHeight, colour);
    painter.fillRect(outer.right() + 1 - width, outer.top() + width, width, sideHeight, colour);
}
} // namespace

void DrawEtchedFrame(QPainter &painter, const QRect &rect)
{
    const auto [pixels, width] = deviceLines(painter, rect);
    const DevicePixelPainting devicePixels(painter);
    ring(painter, pixels.adjusted(width, width, 0, 0), width, clBtnHighlight.ToQColor());
    ring(painter, pixels.adjusted(0, 0, -width, -width), width, clBtnShadow.ToQColor());
}

void DrawEtchedTopLine(QPainter &painter, const QRect &rect)
{
    const auto [pixels, width] = deviceLines(painter, rect);
    const DevicePixelPainting devicePixels(painter);
    painter.fillRect(pixels.left(), pixels.top(), pixels.width(), width, clBtnShadow.ToQColor());
    painter.fillRect(pixels.left(), pixels.top() + width, pixels.width(), width,
                     clBtnHighlight.ToQColor());
}
