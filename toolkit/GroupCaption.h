#pragma once

#include <QRect>

class QGroupBox;

// Where a group frame's caption stands, in the frame's coordinates: near the frame's top-left
// corner, across the etched top edge, a little wider than its text. The frame is drawn around it
// and assistive technology points at it.
QRect GroupCaptionRect(const QGroupBox &box);
