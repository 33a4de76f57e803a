#pragma once

class QGroupBox;
class QRadioButton;

// What assistive technology reads of a captioned group of options: the frame is an unnamed panel
// that holds its caption, a label, and the options, each labelled by that caption. A screen
// reader entering the group then speaks the caption once, as the label of the option it lands on.
// Qt's own reading names the frame by the caption and labels every option by the frame, and Orca
// speaks the caption twice: as the frame it enters, then as the option's label.
void MakeOptionGroupAccessible(QGroupBox *box);
void MakeOptionAccessible(QRadioButton *option);
