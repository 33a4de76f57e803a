/*
 * Reads window properties and attributes from the X server over Qt's own connection, and writes or
 * sends what a window manager or task bar would. Each query waits for its reply before going on. A
 * failed request yields a null reply, its error being dropped, and the readers turn that into an
 * empty, absent or false result. property and items32 do the common part for the atom lists, the
 * window state and the window manager's name.
 */
#include "X11Properties.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// xcb allocates replies with malloc and leaves freeing them to the caller, so the default delete
// would be wrong.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// The root of the first screen in the connection's setup.
xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(xcbConnection())).data->root;
}

// Reads from the start without deleting the property, up to 1024 units of four bytes, so 4096
// bytes; a longer value is cut there. If the property has another type, the server sends no value.
ReplyPtr<xcb_get_property_reply_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        xcbConnection(), xcb_get_property(xcbConnection(), 0, window, name, type, 0, 1024),
        nullptr));
}

std::vector<uint32_t> items32(const xcb_get_property_reply_t *reply)
{
    // An unset property comes back with format 0, so it ends here as well.
    if (!reply || reply->format != 32)
        return {};
    const auto *items = static_cast<const uint32_t *>(xcb_get_property_value(reply));
    // The length is in bytes: 8 bytes make two items. They are copied, so the result outlives the
    // reply.
    return {items, items + xcb_get_property_value_length(reply) / 4};
}
} // namespace

// Needs a running application on Qt's X11 platform, as nativeInterface gives null on others. The
// connection stays Qt's and must not be closed by a caller.
xcb_connection_t *xcbConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE means a
// failed request, not an unknown name.
xcb_atom_t internAtom(const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        xcbConnection(), xcb_intern_atom(xcbConnection(), 0, uint16_t(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QStringList atomNames(WId window, const char *name)
{
    QStringList names;
    const auto reply = property(xcb_window_t(window), internAtom(name), XCB_ATOM_ATOM);
    for (const uint32_t atom : items32(reply.get())) {
        const ReplyPtr<xcb_get_atom_name_reply_t> atomName(xcb_get_atom_name_reply(
            xcbConnection(), xcb_get_atom_name(xcbConnection(), atom), nullptr));
        // An atom whose name cannot be had is left out, so the list may be shorter than the
        // property.
        if (atomName)
            names << QString::fromLatin1(xcb_get_atom_name_name(atomName.get()),
                                         xcb_get_atom_name_name_length(atomName.get()));
    }
    return names;
}

std::optional<WmState> wmState(WId window)
{
    const xcb_atom_t state = internAtom("WM_STATE");
    // ICCCM gives this property a type of the same name, hence the atom twice. The state is its
    // first item.
    const auto reply = property(xcb_window_t(window), state, state);
    const std::vector<uint32_t> items = items32(reply.get());
    if (items.empty())
        return std::nullopt;
    return WmState(items.front());
}

void setWmState(WId window, WmState state)
{
    const xcb_atom_t type = internAtom("WM_STATE");
    // The second item is the icon window, none here.
    const uint32_t value[2] = {uint32_t(state), XCB_NONE};
    xcb_change_property(xcbConnection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window), type, type,
                        32, 2, value);
    // xcb buffers requests; without the flush this one could stay in the client while the test
    // waits for its effect.
    xcb_flush(xcbConnection());
}

bool isViewable(WId window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        xcbConnection(), xcb_get_window_attributes(xcbConnection(), xcb_window_t(window)),
        nullptr));
    // A window that no longer exists gives no reply and counts as not viewable.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QString windowManagerName()
{
    // The root names the check window, and that window carries the name, so two reads are needed.
    const auto check =
        items32(property(root(), internAtom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).get());
    if (check.empty())
        return {};
    const auto name =
        property(check.front(), internAtom("_NET_WM_NAME"), internAtom("UTF8_STRING"));
    if (!name || name->format != 8)
        return {};
    // The value has no terminating zero, so its length has to be passed.
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
}

void sendToRoot(WId window, const char *type, const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window);
    event.type = internAtom(type);
    // Five values of four bytes fill the event's 20 bytes of data exactly.
    std::memcpy(event.data.data32, data.data(), sizeof event.data.data32);
    // A window manager selects substructure redirection on the root, so this mask is what makes
    // the message reach it.
    xcb_send_event(xcbConnection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(xcbConnection());
}
