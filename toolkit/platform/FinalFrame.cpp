#include "platform/FinalFrame.h"

#include "platform/WaylandRaces.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Qt delivers a window's update request once the frame it has in flight is done, or at once when
// none is. At that moment no frame is in flight, so the request is swallowed: painting it would
// send another frame just before the window goes.
class FrameDoneWatch : public QObject {
public:
    FrameDoneWatch(QWindow *window, QEventLoop &loop)
        : window_(window)
        , loop_(loop)
    {
        window_->installEventFilter(this);
    }
    ~FrameDoneWatch() override { window_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_ || event->type() != QEvent::UpdateRequest)
            return false;
        loop_.quit();
        return true;
    }

private:
    QWindow *window_;
    QEventLoop &loop_;
};

// A compositor reports frames at the screen's rate. One that has not reported in this time is
// not showing the window, and is not about to send the report that could meet the hide.
constexpr int kFrameWaitMs = 200;
} // namespace

void AwaitFramesDone(QWidget *window)
{
    if (!AwaitWaylandFrameReports())
        return;
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->isExposed())
        return;
    QEventLoop loop;
    const FrameDoneWatch watch(handle, loop);
    QTimer::singleShot(kFrameWaitMs, &loop, &QEventLoop::quit);
    handle->requestUpdate();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Qt's event thread ends its part of the frame's report under the window's frame lock, which
    // asking for an update takes: once this returns, that thread is done with the window, which
    // may then be destroyed. The update it schedules finds the window hidden.
    handle->requestUpdate();
}
