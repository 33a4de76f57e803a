#include "controls/FocusCue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// How far outside its control a cue can stand, in logical pixels.
constexpr int kCueReach = 4;

// Qt turns the cues on for Tab and for arrow keys that move the focus, but never off, and not for
// an arrow that moves a slider's thumb.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

void showCues(QWidget *window, bool shown)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == shown)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, shown);
    // Only the focused control shows a cue, and it may stand a little outside the control.
    QWidget *focus = window->focusWidget();
    if (!focus)
        return;
    if (QWidget *parent = focus->parentWidget())
        parent->update(focus->geometry().adjusted(-kCueReach, -kCueReach, kCueReach, kCueReach));
    else
        focus->update();
}

class CueFollower : public QObject {
public:
    static CueFollower *instance()
    {
        static CueFollower *follower = [] {
            auto *f = new CueFollower;
            f->setParent(qApp); // lives as long as the widgets it watches
            return f;
        }();
        return follower;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isNavigationKey(static_cast<QKeyEvent *>(event)->key()))
                showCues(control->window(), true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            showCues(control->window(), false);
            break;
        default:
            break;
        }
        return false;
    }
};
} // namespace

bool ShowsFocusCue(const QWidget *control)
{
    return control->hasFocus() && control->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FollowFocusCues(QWidget *control)
{
    control->installEventFilter(CueFollower::instance());
}
