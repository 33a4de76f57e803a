#pragma once

#include <QAccessible>

class QAccessibleInterface;
class QWidget;

// What assistive technology reads of a widget, where the default for its Qt class says too little
// or too much. A control that needs an interface of its own gives the function that makes it;
// the plain roles below need none:
// - QAccessible::Graphic: an image, named and described by the widget's accessible name and
//   description;
// - QAccessible::AlertMessage, for a QDialog: an alert, modal when the dialog is;
// - QAccessible::StatusBar: a status bar, read through the widgets it holds.
// Every other accessible trait stays Qt's.
using AccessibleMaker = QAccessibleInterface *(*)(QWidget *widget);
void SetAccessibleInterface(QWidget *widget, AccessibleMaker make);
void SetAccessibleRole(QWidget *widget, QAccessible::Role role);
