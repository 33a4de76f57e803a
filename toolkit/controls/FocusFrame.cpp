#include "controls/FocusFrame.h"

#include <QPainter>
#include <QPalette>

void DrawFocusFrame(QPainter &painter, const QRect &outer, const QPalette &palette)
{
    painter.save();
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    painter.restore();
}
