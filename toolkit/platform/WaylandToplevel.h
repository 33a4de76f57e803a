#pragma once

#include <Qt>

class QWindow;

// On a Wayland desktop, withdraws a maximise or fullscreen request the window has just made,
// before the compositor has seen it: the matching unset request goes out in the same batch, so
// the compositor settles on the normal state and never configures the other. A compositor that
// configures a maximised state insists on a surface of exactly that size, which a fixed-size
// window cannot give; weston ends the client that tries. Returns false off Wayland, or when the
// program was built without Wayland support.
bool WithdrawWaylandStates(QWindow *window, Qt::WindowStates states);
