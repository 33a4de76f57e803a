/*
 * Draws a focus frame round a control. The base class's event filter keeps the frame in place as
 * the control moves; this class adds a repaint on focus changes, and the paint decides whether the
 * cue shows.
 */
#include "controls/OuterFocusFrame.h"

#include "controls/FocusCue.h"
#include "controls/FocusFrame.h"

#include <QEvent>
#include <QPainter>

OuterFocusFrame::OuterFocusFrame(QWidget *control, QStyle *style)
    : QFocusFrame(control->parentWidget())
{
    // The margins are read when the control is watched and whenever it moves.
    setStyle(style);
    // Comes after setStyle, or the first placement would use another style's margins.
    setWidget(control);
}

bool OuterFocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QFocusFrame::eventFilter(watched, event);
}

void OuterFocusFrame::paintEvent(QPaintEvent *)
{
    if (!widget() || !ShowsFocusCue(widget()))
        return;
    QPainter painter(this);
    DrawFocusFrame(painter, rect(), widget()->palette());
}
