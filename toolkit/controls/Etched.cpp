#include "controls/Etched.h"

#include "base/TColor.h"

#include <QPainter>

namespace {
// The pixels a one-pixel pen's drawRect(outline) covers, filled as four strips: plain fills are
// several times cheaper than the stroker, and every group frame is drawn at start-up.
void outline(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.fillRect(rect.left(), rect.top(), rect.width() + 1, 1, colour);
    painter.fillRect(rect.left(), rect.bottom() + 1, rect.width() + 1, 1, colour);
    painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height(), colour);
    painter.fillRect(rect.right() + 1, rect.top() + 1, 1, rect.height(), colour);
}
} // namespace

void DrawEtchedFrame(QPainter &painter, const QRect &rect)
{
    const QRect inner = rect.adjusted(0, 0, -1, -1);
    outline(painter, inner.translated(1, 1).adjusted(0, 0, -1, -1), clBtnHighlight.ToQColor());
    outline(painter, inner.adjusted(0, 0, -1, -1), clBtnShadow.ToQColor());
}

void DrawEtchedTopLine(QPainter &painter, const QRect &rect)
{
    painter.setPen(clBtnShadow.ToQColor());
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.setPen(clBtnHighlight.ToQColor());
    painter.drawLine(rect.left(), rect.top() + 1, rect.right(), rect.top() + 1);
}
