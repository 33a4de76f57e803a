#include "platform/FixedWindowState.h"

#include "platform/WaylandToplevel.h"
#include "platform/WindowSystem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class StateGuard : public QObject {
public:
    explicit StateGuard(QWidget *window)
        : QObject(window)
        , widget_(window)
    {
        widget_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The platform window exists from the first show on; no request can come before.
        if (watched == widget_ && event->type() == QEvent::Show && !window_)
            watch(widget_->windowHandle());
        // The window system reports a state it has set with this event, and the window then
        // announces the change; a request the window makes is announced without the event.
        if (watched == window_ && event->type() == QEvent::WindowStateChange) {
            reporting_ = true;
            QMetaObject::invokeMethod(
                this, [this] { reporting_ = false; }, Qt::QueuedConnection);
            stateReported();
        }
        return false;
    }

private:
    void watch(QWindow *window)
    {
        if (!window)
            return;
        window_ = window;
        window_->installEventFilter(this);
        connect(window_, &QWindow::windowStateChanged, this, &StateGuard::stateAnnounced);
    }

    void stateAnnounced()
    {
        if (std::exchange(reporting_, false))
            return;
        const Qt::WindowStates enlarged = window_->windowStates() & kEnlarged;
        if (!enlarged)
            return;
        // On Wayland nothing may wait for the event loop: the request goes out with the next
        // flush, and the withdrawal must go with it.
        WithdrawWaylandStates(window_, enlarged);
        withdrawLater(enlarged);
    }

    // An X11 window manager's decision is followed. A Wayland compositor's is not: it would
    // insist on a size the window cannot take.
    void stateReported()
    {
        const Qt::WindowStates enlarged = window_->windowStates() & kEnlarged;
        if (OnWayland()) {
            if (enlarged)
                withdrawLater(enlarged);
        } else if (enlarged & Qt::WindowFullScreen) {
            liftFixedSize();
        } else {
            restoreFixedSize();
        }
    }

    void withdrawLater(Qt::WindowStates states)
    {
        requested_ |= states;
        QMetaObject::invokeMethod(this, &StateGuard::withdraw, Qt::QueuedConnection);
    }

    // Puts Qt's own idea of the state back, which on X11 also asks the window manager for it.
    void withdraw()
    {
        const Qt::WindowStates withdrawn = std::exchange(requested_, {});
        if (!withdrawn)
            return;
        if (widget_->windowState() & withdrawn)
            widget_->setWindowState(widget_->windowState() & ~withdrawn);
        if (window_->windowStates() & withdrawn)
            window_->setWindowStates(window_->windowStates() & ~withdrawn);
    }

    // A window manager fits a fullscreen window within its size hints, so the window drops its
    // fixed size to be given the screen; while it is fullscreen nobody can resize it. A
    // maximised one keeps its size hints: a window manager that honours them keeps the window
    // at its size, and one that does not enlarges it anyway.
    void liftFixedSize()
    {
        if (fixedSize_.isValid() || widget_->minimumSize() != widget_->maximumSize())
            return;
        fixedSize_ = widget_->maximumSize();
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void restoreFixedSize()
    {
        if (fixedSize_.isValid())
            widget_->setFixedSize(std::exchange(fixedSize_, QSize()));
    }

    QWidget *widget_;
    QWindow *window_ = nullptr;
    Qt::WindowStates requested_;
    bool reporting_ = false;
    QSize fixedSize_;
};
} // namespace

void KeepFixedWindowState(QWidget *window)
{
    new StateGuard(window);
}
