/*
 * Asks the Wayland compositor to end a window's maximized or full-screen state. The result is
 * false when this route is not available: on another platform, without an xdg_toplevel for the
 * window, or in a build without TIRVEL_WAYLAND.
 */
#include "WaylandToplevel.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TIRVEL_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <xdg-shell-client-protocol.h>
#endif

bool WithdrawWaylandStates(QWindow *window, Qt::WindowStates states)
{
#ifdef TIRVEL_WAYLAND
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *toplevel = static_cast<xdg_toplevel *>(
        native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr);
    if (!toplevel)
        return false;
    if (states & Qt::WindowMaximized)
        xdg_toplevel_unset_maximized(toplevel);
    if (states & Qt::WindowFullScreen)
        xdg_toplevel_unset_fullscreen(toplevel);
    // True means the toplevel was found, even if `states` held neither flag and no request was
    // made.
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(states);
    return false;
#endif
}
