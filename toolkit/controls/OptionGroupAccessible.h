#pragma once

class QGroupBox;

// What assistive technology reads of a captioned frame of options: a container named by the
// caption, which labels each option, as Qt has it, but one a screen reader passes over as the
// frame it enters. Read as Qt's group box, a panel, Orca speaks the caption twice on entering the
// group: once as the panel's name, once as the options' group; as a plain container it speaks it
// once, as the group of the option it lands on.
void MakeOptionGroupAccessible(QGroupBox *box);
