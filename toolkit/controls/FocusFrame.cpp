#include "controls/FocusFrame.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
int thicknessFor(const QTransform &toDevice)
{
    return std::max(1, int(std::floor(toDevice.m11() + 1e-6)));
}

// A line of dots `thickness` square along one side, starting `phase` dots into the pattern, so
// that the pattern runs on round the corners as one.
void drawDots(QPainter &painter, QPoint from, QPoint step, int length, int thickness, int phase,
              const QColor &color)
{
    for (int dot = 0; dot * thickness < length; ++dot) {
        if ((dot + phase) % 2 != 0)
            continue;
        const QPoint at = from + step * (dot * thickness);
        const int along = std::min(thickness, length - dot * thickness);
        const QSize size = step.x() != 0 ? QSize(along, thickness) : QSize(thickness, along);
        painter.fillRect(QRect(at, size), color);
    }
}

// The frame whose outer edge is `outer`, in device pixels, grown to whole dots so that the
// pattern meets itself at every corner.
void drawDeviceFrame(QPainter &painter, const QRect &outer, const QPalette &palette)
{
    const QTransform toDevice = painter.deviceTransform();
    const int thickness = thicknessFor(toDevice);
    const auto wholeDots = [thickness](int length) {
        return (length + thickness - 1) / thickness * thickness;
    };
    const QRect frame(outer.topLeft(), QSize(wholeDots(outer.width()), wholeDots(outer.height())));
    if (frame.width() < 2 * thickness || frame.height() < 2 * thickness)
        return;
    const QColor color = palette.color(QPalette::WindowText);
    const int across = frame.width() / thickness;
    const int down = frame.height() / thickness;
    const int right = frame.right() - thickness + 1;
    const int bottom = frame.bottom() - thickness + 1;

    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawDots(painter, frame.topLeft(), {1, 0}, frame.width(), thickness, 0, color);
    drawDots(painter, {frame.left(), bottom}, {1, 0}, frame.width(), thickness, down - 1, color);
    drawDots(painter, frame.topLeft(), {0, 1}, frame.height(), thickness, 0, color);
    drawDots(painter, {right, frame.top()}, {0, 1}, frame.height(), thickness, across - 1, color);
    painter.restore();
}
} // namespace

void DrawFocusFrame(QPainter &painter, const QRect &outer, const QPalette &palette)
{
    const QRectF exact = painter.deviceTransform().mapRect(QRectF(outer));
    const int left = qRound(exact.left());
    const int top = qRound(exact.top());
    drawDeviceFrame(painter,
                    QRect(left, top, qRound(exact.right()) - left, qRound(exact.bottom()) - top),
                    palette);
}

void DrawFocusFrameAround(QPainter &painter, const QRectF &inside, qreal top,
                          const QPalette &palette)
{
    const QTransform toDevice = painter.deviceTransform();
    const int thickness = thicknessFor(toDevice);
    const QRectF exact = toDevice.mapRect(inside);
    const int highest = int(std::ceil(toDevice.map(QPointF(0, top)).y() - 1e-6));
    // A device pixel clear at either side: a glyph may reach a little past its advance. And one
    // below: at a scale factor a descender, hinted at the device size, may reach a device pixel
    // past the font's descent.
    const int left = int(std::floor(exact.left() + 1e-6)) - 1 - thickness;
    const int right = int(std::ceil(exact.right() - 1e-6)) + 1 + thickness;
    const int upper = std::max(highest, int(std::floor(exact.top() + 1e-6)) - thickness);
    const int lower = int(std::ceil(exact.bottom() - 1e-6)) + 1 + thickness;
    drawDeviceFrame(painter, QRect(left, upper, right - left, lower - upper), palette);
}
