#pragma once

// What the X server and the window manager hold about a window, read straight from the server,
// and the requests a task bar or a window manager's command sends, for tests that run under
// with-xvfb.

#include <QString>
#include <QStringList>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>

xcb_connection_t *xcbConnection();
xcb_atom_t internAtom(const char *name);

// The names of the atoms a property of atoms holds, in order; empty where it is not set.
QStringList atomNames(WId window, const char *property);

// The ICCCM states a window manager gives a window it manages.
enum class WmState : uint32_t { Withdrawn = 0, Normal = 1, Iconic = 3 };

// The state the window manager has given the window, or nothing before it has given one.
std::optional<WmState> wmState(WId window);
void setWmState(WId window, WmState state);

// Whether the window and all its ancestors are mapped.
bool isViewable(WId window);

// The running window manager's name, as it sets it on its check window; empty without one.
QString windowManagerName();

// A client message to the root window about `window`, as EWMH and ICCCM requests are sent.
void sendToRoot(WId window, const char *type, const std::array<uint32_t, 5> &data);
