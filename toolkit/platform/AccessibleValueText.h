#pragma once

class QString;
class QWidget;

// Gives a control with a value, a slider, the text its value reads as on the window ("71 кг."
// where the value is 71), which assistive technology speaks in place of the bare number. AT-SPI
// takes it as the "valuetext" attribute, which Qt 6.8 and later hand on from an interface's
// attributes; every other trait of the control's interface stays Qt's. Orca 50 and later speak a
// slider's move by its value alone: they pass over a new name too like the old one, as a caption
// that shows the value is after a step. Qt 6.4 to 6.7 hand on no attributes of a slider, and
// there the text goes unread; Orca 43 speaks the slider's new name on a move instead.
void SetAccessibleValueText(QWidget *widget, const QString &text);
