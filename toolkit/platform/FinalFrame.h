#pragma once

class QWidget;

// Call just before a window is hidden. On Wayland it waits until the compositor has reported the
// window's last frame done and Qt's event thread has finished with that report, and sends no
// further frame before the window goes.
//
// Some Qt releases handle that report on their own event thread without holding the lock the
// main thread takes to hide or destroy the window, so hiding or destroying a window at the moment
// the report arrives can free its frame callback twice, or the window under that thread, and
// abort the program (AwaitWaylandFrameReports). Returns at once where that cannot happen, on
// other platforms and when the window is not on screen; waits at most a few frames' time. An
// update the window had pending is left undone, so call this only when the window is about to go.
void AwaitFramesDone(QWidget *window);
