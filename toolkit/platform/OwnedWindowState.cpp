#include "platform/OwnedWindowState.h"

#include "platform/PlatformWindowWatch.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
bool minimised(const QWindow *window)
{
    return window && (window->windowStates() & Qt::WindowMinimized);
}

class OwnerWatch : public PlatformWindowWatch {
public:
    using PlatformWindowWatch::PlatformWindowWatch;

protected:
    // The owner the box is transient for is known once the box's platform window is.
    void Watch(QWindow *window) override
    {
        owner_ = window->transientParent();
        connect(window_, &QWindow::windowStateChanged, this, &OwnerWatch::stateChanged);
        if (owner_) {
            connect(owner_, &QWindow::windowStateChanged, this, &OwnerWatch::stateChanged);
            connect(owner_, &QWindow::activeChanged, this, &OwnerWatch::stateChanged);
        }
    }

    // A window manager that minimises a box with its owner minimises the owner first, so the
    // owner's state is known by the time the box's arrives. The box comes back from the event
    // loop: the signal comes before the widget has learnt the state it would undo.
    void stateChanged()
    {
        if (widget_->isVisible() && minimised(window_) && !minimised(owner_))
            QMetaObject::invokeMethod(this, &OwnerWatch::bringBack, Qt::QueuedConnection);
    }

    // Asking for the normal state maps the window again, which tells the window manager to show
    // it (ICCCM 4.1.4); raised and activated, it takes the input the owner cannot.
    void bringBack()
    {
        if (!widget_->isVisible() || !minimised(window_) || minimised(owner_))
            return;
        widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
        if (minimised(window_))
            window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
        widget_->raise();
        widget_->activateWindow();
    }

    QPointer<QWindow> owner_;
};
} // namespace

void KeepShownWithOwner(QWidget *box)
{
    new OwnerWatch(box);
}
