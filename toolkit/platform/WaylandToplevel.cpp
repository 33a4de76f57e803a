#include "platform/WaylandToplevel.h"

#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TIRVEL_WAYLAND
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <xdg-shell-client-protocol.h>

namespace {

// The client library's two calls the requests go out through, taken from the copy Qt's Wayland
// plugin has loaded: the program does not link the library, so a session on X never maps it.
struct WaylandClient {
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
};

WaylandClient findLoadedWaylandClient()
{
    WaylandClient client;
    // RTLD_NOLOAD: the library already in the process, or none; never a search for one.
    void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library) {
        client.marshalFlags = reinterpret_cast<decltype(client.marshalFlags)>(
            dlsym(library, "wl_proxy_marshal_flags"));
        client.version =
            reinterpret_cast<decltype(client.version)>(dlsym(library, "wl_proxy_get_version"));
    }
    return client;
}

const WaylandClient &loadedWaylandClient()
{
    static const WaylandClient client = findLoadedWaylandClient();
    return client;
}

// A request without arguments or a new object, as xdg-shell's unset_maximized and
// unset_fullscreen are.
void sendRequest(const WaylandClient &client, xdg_toplevel *toplevel, uint32_t opcode)
{
    auto *proxy = reinterpret_cast<wl_proxy *>(toplevel);
    client.marshalFlags(proxy, opcode, nullptr, client.version(proxy), 0);
}

} // namespace
#endif

bool WithdrawWaylandStates(QWindow *window, Qt::WindowStates states)
{
#ifdef TIRVEL_WAYLAND
    if (!OnWayland())
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *toplevel = static_cast<xdg_toplevel *>(
        native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr);
    const WaylandClient &client = loadedWaylandClient();
    if (!toplevel || !client.marshalFlags || !client.version)
        return false;
    if (states & Qt::WindowMaximized)
        sendRequest(client, toplevel, XDG_TOPLEVEL_UNSET_MAXIMIZED);
    if (states & Qt::WindowFullScreen)
        sendRequest(client, toplevel, XDG_TOPLEVEL_UNSET_FULLSCREEN);
    return true;
#else
    Q_UNUSED(window);
    Q_UNUSED(states);
    return false;
#endif
}
