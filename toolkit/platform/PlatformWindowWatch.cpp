/*
 * Filters the widget's events until a Show finds the platform window made, then passes that window
 * to Watch; as the widget's child, the watcher goes with it.
 */
#include "platform/PlatformWindowWatch.h"

#include <QEvent>
#include <QWidget>

PlatformWindowWatch::PlatformWindowWatch(QWidget *widget)
    : QObject(widget)
    , widget_(widget)
{
    widget_->installEventFilter(this);
}

bool PlatformWindowWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget_ && event->type() == QEvent::Show && !window_) {
        if (QWindow *window = widget_->windowHandle()) {
            window_ = window;
            Watch(window);
        }
    }
    return false;
}
