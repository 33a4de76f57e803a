/*
 * Paints two-tone etched edges, a shadow line with a highlight line one pixel further in.
 */
#include "Etched.h"

#include "TColor.h"

#include <QPainter>

void DrawEtchedFrame(QPainter &painter, const QRect &rect)
{
    const QRect inner = rect.adjusted(0, 0, -1, -1);
    painter.setPen(clBtnHighlight.ToQColor());
    // For a 100-pixel-wide rect at 0, this outline covers columns 1 to 99 and the shadow 0 to 98,
    // as drawRect reaches one pixel past its width.
    painter.drawRect(inner.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(clBtnShadow.ToQColor());
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}

void DrawEtchedTopLine(QPainter &painter, const QRect &rect)
{
    painter.setPen(clBtnShadow.ToQColor());
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.setPen(clBtnHighlight.ToQColor());
    painter.drawLine(rect.left(), rect.top() + 1, rect.right(), rect.top() + 1);
}
