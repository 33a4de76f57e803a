#include "platform/FixedWindowState.h"

#include "platform/PlatformWindowWatch.h"
#include "platform/WaylandToplevel.h"
#include "platform/WindowSystem.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {
constexpr Qt::WindowStates kEnlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class StateGuard : public PlatformWindowWatch {
public:
    using PlatformWindowWatch::PlatformWindowWatch;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        PlatformWindowWatch::eventFilter(watched, event);
        // The window system reports each state it has set with this event; a state the window
        // asks for is announced without it.
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            event->spontaneous()) {
            reported_ = window_->windowStates();
            stateReported();
        }
        if (watched == widget_ && event->type() == QEvent::Resize && OnWayland())
            QMetaObject::invokeMethod(this, &StateGuard::keepFixedSize, Qt::QueuedConnection);
        return false;
    }

    void Watch(QWindow *window) override
    {
        window->installEventFilter(this);
        connect(window_, &QWindow::windowStateChanged, this, &StateGuard::stateAnnounced);
    }

    // Every change is announced, asked for or reported alike, and a report's event may come
    // before its announcement or after it: Qt 6.4 announces from the event, later releases
    // announce first and send the event after. So whether the window asked for a state is told
    // once both are handled, by what the window system has not reported.
    void stateAnnounced()
    {
        const Qt::WindowStates enlarged = window_->windowStates() & kEnlarged;
        if (!enlarged)
            return;
        if (OnWayland()) {
            // Nothing may wait for the event loop here: the request goes out with the next
            // flush, and the withdrawal must go with it. A compositor's state is withdrawn too.
            WithdrawWaylandStates(window_, enlarged);
            withdrawLater(enlarged);
            return;
        }
        QMetaObject::invokeMethod(this, &StateGuard::withdrawUnreported, Qt::QueuedConnection);
    }

    void withdrawUnreported()
    {
        requested_ |= window_->windowStates() & kEnlarged & ~reported_;
        withdraw();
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

    // A compositor's configure suggests a size, which Qt may take past the window's fixed one:
    // after a withdrawn fullscreen, Qt 6.11 on weston can take the size the window had without
    // its frame for one with it. In the normal state the size is the window's to choose.
    void keepFixedSize()
    {
        const QSize fixed = widget_->maximumSize();
        if (widget_->minimumSize() != fixed || widget_->size() == fixed ||
            (window_ && window_->windowStates() & kEnlarged))
            return;
        widget_->resize(fixed);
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

    Qt::WindowStates requested_;
    // The state the window system last reported.
    Qt::WindowStates reported_;
    QSize fixedSize_;
};
} // namespace

void KeepFixedWindowState(QWidget *window)
{
    new StateGuard(window);
}
