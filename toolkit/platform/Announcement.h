#pragma once

#include <QAccessible>

class QObject;
class QString;

// How a line of text that changes away from the focus, a result shown when a calculation ends,
// is brought to a screen reader's notice. Qt 6.8 and later send the new text as an announcement,
// which Orca speaks, and the line stays a plain label. Qt 6.4 to 6.7 have no announcement, and
// Orca 43 speaks no change to a label, name or text, that has not the focus: there the line is a
// notification, and each new text shows it anew, which Orca speaks.
QAccessible::Role LiveLineRole();
void AnnounceLine(QObject *line, const QString &text);
