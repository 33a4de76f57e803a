#pragma once

class QWidget;

// Tells assistive technology that the widget's accessible name has changed, the new name with it,
// as AT-SPI has it: Orca presents a new name of the focused control only from the notice itself.
// Qt 6.4 sends a reference to the widget where the name belongs, so Orca 43 speaks nothing; up to
// Qt 6.7 the notice is sent here, on Qt's own accessibility bus connection. Qt 6.8 sends the name.
void TellRenamed(QWidget *widget);
