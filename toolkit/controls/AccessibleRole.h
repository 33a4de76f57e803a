#pragma once

#include <QAccessible>

class QString;
class QWidget;

// The role a widget plays for assistive technology, where the default for its Qt class says too
// little: a picture the toolkit draws itself is an image, a label that reports a result is a
// status line, a message box is an alert. Only these three are given:
// - QAccessible::Graphic: an image, named and described by the widget's accessible name and
//   description;
// - QAccessible::StatusBar, for a QLabel: a status line whose name and text are the label's text,
//   and whose every new text is announced (AnnounceNewText);
// - QAccessible::AlertMessage, for a QDialog: an alert, modal when the dialog is.
// Every other accessible trait stays Qt's.
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);

// Tells assistive technology that a status line's text has changed from `before` to its current
// text, so a screen reader announces it; nothing for a widget that is no status line.
void AnnounceNewText(QWidget *widget, const QString &before);
