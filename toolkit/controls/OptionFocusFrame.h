#pragma once

class QPainter;
class QWidget;

// The focus cue of an option: the dotted frame round its caption alone, as the classic desktop
// draws it. A caption fills nearly all of its row, so the frame may reach a pixel or two past the
// row, into the blank band above the next caption; the group draws it over the rows, and
// an option whose focus changes asks the group to repaint round it.

// Draws the frame of whichever of the group's options shows its focus cue.
void DrawOptionFocusFrame(QPainter &painter, const QWidget *group);

// Repaints the group where an option's frame can stand.
void UpdateOptionFocusFrame(QWidget *option);
