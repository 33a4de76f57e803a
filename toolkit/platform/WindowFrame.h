#pragma once

#include <QMargins>

#include <optional>

class QByteArray;
class QWindow;

// The frame the window manager puts around a top-level window, as it reports it. Only an X11
// window manager does, through the window's _NET_FRAME_EXTENTS property. Qt learns a frame only
// some time after the window is mapped and raises no event when it does; the window manager
// announces it by changing that property, so a window that places itself by its outer edge listens
// for the change here. Anywhere else (Wayland, offscreen, no window manager, a manager that does
// not report frames) there is nothing to wait for: Reported() is false.
class WindowFrame {
public:
    // Whether the program draws the frames of its boxes itself. On Wayland the frame is the
    // client's, and Qt's own shows minimise, maximise and close on every window, whatever the
    // window's flags and size: a box that is to offer its close button alone draws its own.
    static bool DrawnByProgram();

    // Whether the running window manager reports the frames it adds.
    static bool Reported();

    // The frame the window manager has given the window, once it has said.
    static std::optional<QMargins> Of(const QWindow &window);

    // Whether a native event (as QWidget::nativeEvent receives it) tells that the window's frame
    // extents have been set or changed.
    static bool ChangedIn(const QByteArray &eventType, const void *message, const QWindow &window);
};
