#pragma once

class QPainter;
class QRect;

// Lowered (etched) lines in the system's button shadow and highlight colours: each shadow line
// has a highlight line one pixel below or to the right of it.
void DrawEtchedFrame(QPainter &painter, const QRect &rect);
void DrawEtchedTopLine(QPainter &painter, const QRect &rect);
