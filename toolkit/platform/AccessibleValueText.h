#pragma once

class QString;
class QWidget;

// Gives a control with a value, a slider, the text its value reads as on the window ("71 кг."
// where the value is 71), which assistive technology speaks in place of the bare number; every
// other trait of the control's interface stays Qt's. AT-SPI takes it as the "valuetext"
// attribute, which Qt 6.8 and later hand on from an interface's attributes. It is what Orca 50
// and later speak of a slider's move: they pass over a focused control's new name when it is too
// like the old one, as a caption showing the value is after a step. Qt 6.4 to 6.7 hand on no
// attributes of a slider, and there the text goes unread: Orca 43 speaks the new name instead.
void SetAccessibleValueText(QWidget *widget, const QString &text);
