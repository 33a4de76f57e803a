#pragma once

class QPainter;
class QPalette;
class QRect;

// The classic keyboard-focus cue: a dotted one-pixel rectangle in the text colour whose outer
// edge is the given rectangle.
void DrawFocusFrame(QPainter &painter, const QRect &outer, const QPalette &palette);
