#pragma once

class QWidget;

// A box that another window waits for is never left out of sight while that window is shown.
// Boxes offer no minimise button, but a window manager may minimise one anyway (by a command, a
// key or a button it adds regardless): minimised on its own, the box comes back at once, raised
// and active, so the window it blocks is never left greyed and deaf with nothing to answer. A
// window manager that minimises the box together with its owner is followed, and the box comes
// back when the owner does, whoever restores it.
//
// Call once for a top-level widget that has a parent window, before it is first shown.
void KeepShownWithOwner(QWidget *box);
