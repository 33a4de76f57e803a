#pragma once

class QPainter;
class QRect;

// Lowered (etched) lines in the system's button shadow and highlight colours: each shadow line
// has a highlight line just below or to the right of it. At any scale factor every line is one
// logical pixel wide in whole device pixels, the same on all sides and in every frame.
void DrawEtchedFrame(QPainter &painter, const QRect &rect);
void DrawEtchedTopLine(QPainter &painter, const QRect &rect);
