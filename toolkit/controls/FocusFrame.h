#pragma once

#include <QtGlobal>

class QPainter;
class QPalette;
class QRect;
class QRectF;

// The classic keyboard-focus cue: a dotted rectangle in the text colour, every other pixel set.
// It is drawn on whole device pixels, one device pixel thick per whole step of the scale factor,
// so all four sides come out alike at any scale.

// The frame whose outer edge is `outer`, each edge on the nearest device pixel.
void DrawFocusFrame(QPainter &painter, const QRect &outer, const QPalette &palette);

// The frame round `inside`, on the device pixels just outside it, its top no higher than `top`.
void DrawFocusFrameAround(QPainter &painter, const QRectF &inside, qreal top,
                          const QPalette &palette);
