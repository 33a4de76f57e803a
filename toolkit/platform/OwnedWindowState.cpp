#include "platform/OwnedWindowState.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
bool minimised(const QWindow *window)
{
    return window && (window->windowStates() & Qt::WindowMinimized);
}

class OwnerWatch : public QObject {
public:
    explicit OwnerWatch(QWidget *box)
        : QObject(box)
        , box_(box)
    {
        box_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The platform window, and with it the owner it is transient for, exists from the first
        // show on.
        if (watched == box_ && event->type() == QEvent::Show && !window_)
            watch(box_->windowHandle());
        return false;
    }

private:
    void watch(QWindow *window)
    {
        if (!window)
            return;
        window_ = window;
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
        if (box_->isVisible() && minimised(window_) && !minimised(owner_))
            QMetaObject::invokeMethod(this, &OwnerWatch::bringBack, Qt::QueuedConnection);
    }

    // Asking for the normal state maps the window again, which tells the window manager to show
    // it (ICCCM 4.1.4); raised and activated, it takes the input the owner cannot.
    void bringBack()
    {
        if (!box_->isVisible() || !minimised(window_) || minimised(owner_))
            return;
        box_->setWindowState(box_->windowState() & ~Qt::WindowMinimized);
        if (minimised(window_))
            window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
        box_->raise();
        box_->activateWindow();
    }

    QWidget *box_;
    QPointer<QWindow> window_;
    QPointer<QWindow> owner_;
};
} // namespace

void KeepShownWithOwner(QWidget *box)
{
    new OwnerWatch(box);
}
