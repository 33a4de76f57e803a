/*
 * Reads the window manager's hints from the X server over Qt's own xcb connection. atom turns a
 * hint's name into its number and property32 fetches a value; both send a request and wait for the
 * reply, so they block for a round trip. Reported tells whether frame sizes can be expected,
 * ChangedIn recognises the event that announces one, and Of reads it. Without an X11 connection
 * Reported gives false and Of gives nothing.
 */
#include "platform/WindowFrame.h"

#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// xcb allocates replies with malloc and leaves them to the caller, so they must go through free,
// not delete.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *xcb)
{
    return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
}

xcb_atom_t atom(xcb_connection_t *xcb, const char *name)
{
    // The 1 asks only for an atom that already exists: a name no client has interned gives
    // XCB_ATOM_NONE instead of a new atom.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit items, or nothing when it is not set or the window is gone.
std::optional<std::vector<uint32_t>> property32(xcb_connection_t *xcb, xcb_window_t window,
                                                xcb_atom_t name, xcb_atom_t type)
{
    xcb_generic_error_t *error = nullptr;
    // The limit of 1024 counts 32-bit units, so a longer list is cut off there. A window that is
    // gone gives a null reply and an error, which is the caller's to free.
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, name, type, 0, 1024), &error));
    std::free(error);
    if (!reply || reply->format != 32 || reply->type != type)
        return std::nullopt;
    const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The value's length is in bytes: four frame extents are 16 bytes, hence 4 items.
    return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

// The window manager's check window, which points to itself while the manager runs; the root's
// pointer to it outlives a manager that has exited.
bool windowManagerRuns(xcb_connection_t *xcb)
{
    const xcb_atom_t check = atom(xcb, "_NET_SUPPORTING_WM_CHECK");
    const auto fromRoot = property32(xcb, rootOf(xcb), check, XCB_ATOM_WINDOW);
    if (!fromRoot || fromRoot->empty())
        return false;
    const auto fromItself = property32(xcb, fromRoot->front(), check, XCB_ATOM_WINDOW);
    return fromItself && !fromItself->empty() && fromItself->front() == fromRoot->front();
}
} // namespace

bool WindowFrame::DrawnByProgram()
{
    return OnWayland();
}

// Costs six round trips when a manager runs: three in windowManagerRuns, two for the atoms here
// and one for the list.
bool WindowFrame::Reported()
{
    xcb_connection_t *xcb = connection();
    if (!xcb || !windowManagerRuns(xcb))
        return false;
    const auto supported = property32(xcb, rootOf(xcb), atom(xcb, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t extents = atom(xcb, "_NET_FRAME_EXTENTS");
    return supported &&
           std::find(supported->begin(), supported->end(), extents) != supported->end();
}

std::optional<QMargins> WindowFrame::Of(const QWindow &window)
{
    xcb_connection_t *xcb = connection();
    if (!xcb)
        return std::nullopt;
    // winId() creates the platform window if there is none yet.
    const auto extents = property32(xcb, xcb_window_t(window.winId()),
                                    atom(xcb, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!extents || extents->size() != 4)
        return std::nullopt;
    // Stored as left, right, top, bottom.
    const auto &e = *extents;
    // QMargins takes left, top, right, bottom, so the middle two swap: a stored 1, 2, 30, 4
    // becomes QMargins(1, 30, 2, 4).
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

bool WindowFrame::ChangedIn(const QByteArray &eventType, const void *message, const QWindow &window)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event another client sent with SendEvent; masking it off lets those
    // count too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_property_notify_event_t *>(message);
    if (notify->window != xcb_window_t(window.winId()))
        return false;
    // An atom keeps its number for as long as the server runs.
    static const xcb_atom_t extents = atom(connection(), "_NET_FRAME_EXTENTS");
    return notify->atom == extents;
}
