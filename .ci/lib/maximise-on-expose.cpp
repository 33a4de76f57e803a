// Loaded into the installed program (LD_PRELOAD) by the release check, which builds it with the
// release's Qt: once the first top-level window is exposed, it asks that window's platform window
// for the maximised state, as the button of Qt's client-side frame does, and says so on the error
// stream. The program must withdraw the state before the compositor holds it to a size it cannot
// take. The window is then drawn again, so that the compositor reports a frame after the request.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class MaximiseOnExpose : public QObject {
protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(object);
        if (event->type() != QEvent::Expose || !window || !window->isExposed() ||
            !window->isTopLevel() || window->transientParent())
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        // After the expose is handled: the request comes from a frame the user can already see.
        QTimer::singleShot(0, window, [window] {
            window->setWindowStates(window->windowStates() | Qt::WindowMaximized);
            std::fputs("maximise-on-expose: maximise asked\n", stderr);
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->windowHandle() == window)
                    widget->update();
        });
        return false;
    }
};

void installFilter()
{
    QCoreApplication::instance()->installEventFilter(new MaximiseOnExpose);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFilter)
