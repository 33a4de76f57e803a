#pragma once

class QWidget;

// A window of fixed size is neither maximised nor made fullscreen at its own request. A request
// made through the window, by its client-side frame's button or by code, is withdrawn at once:
// on Wayland before the compositor acts on it, elsewhere by asking the window manager for the
// normal state again. A state the X11 window manager imposes regardless, by a rule of its own or
// a command given to it, is the window manager's to decide: for as long as it lasts the window
// takes the size the window manager gives it, and returns to its fixed size afterwards.
// (TForm's client area grows with the window.)
//
// Call once for a top-level widget, before it is first shown.
void KeepFixedWindowState(QWidget *window);
