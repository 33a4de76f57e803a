#pragma once

#include <QStringList>

class MessageDialog;
class QLabel;

// The lines a label shows its plain text in, as QLabel lays them out: its own line breaks, and
// its word wrap if it has one; blanks that end a line are left out.
QStringList shownLines(const QLabel &label);

// Checks how a message box shows a message, for whatever face it is laid out in: the lines break
// only where the message has blanks or a line break of its own; a line is no wider than half the
// screen unless it is a single word, and a line broken at blanks could not have taken the next
// word; every pixel of ink the text has lies inside the label, and the label inside the box
// above its button. Failures are recorded in the current test.
void verifyShownText(MessageDialog &box, const QString &message);
