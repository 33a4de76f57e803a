#pragma once

class QLabel;
class QString;

// A label that reports results, away from the focus: assistive technology reads its text as
// text, and hears of each new text once the handler that set it has returned: the new name and
// an announcement of the text, both once, however often the handler set the line while it held
// the thread. Told at once, each setting would reach a screen reader that can read nothing back
// meanwhile, and Orca would wait on the thread, keys it is sent included.
// The line's role is the one the platform announces through (platform/Announcement.h).
void MakeLiveLine(QLabel *label);

// Sets the label's text; a live line's, quietly, with the notices to follow as above.
void SetLabelText(QLabel *label, const QString &text);
