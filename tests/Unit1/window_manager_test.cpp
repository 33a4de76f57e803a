#include "UiFixture.h"
#include "WindowSystem.h"
#include "X11Properties.h"

#include "controls/TMainMenu.h"
#include "form/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

// What an X11 window manager offers the window and its boxes, and what becomes of a box it
// minimises all the same. The offer is read from each window's _NET_WM_ALLOWED_ACTIONS, which the
// manager sets from what the window asks for (a window only asks; the manager decides, and draws
// its buttons from the same decision). Run under tests/support/with-xvfb with each window manager
// (openbox, xfwm4, metacity, icewm), and without one, where the test itself plays a manager that
// minimises a box on its own.

namespace {
// A window manager that gives every dialog a minimise action, whatever the dialog asks for: no
// hint of the program's can take it away.
bool minimisesEveryDialog(const QString &windowManager)
{
    return windowManager == QLatin1String("Openbox");
}

QStringList allowedActions(WId window)
{
    QStringList actions;
    for (const QString &atom : atomNames(window, "_NET_WM_ALLOWED_ACTIONS"))
        actions << atom.mid(QStringLiteral("_NET_WM_ACTION_").size());
    return actions;
}

// The actions once the window manager has set them, which it does when it takes the window on.
QStringList offered(WId window)
{
    QStringList actions;
    const bool set = QTest::qWaitFor(
        [&] {
            actions = allowedActions(window);
            return !actions.isEmpty();
        },
        10000);
    return set ? actions : QStringList();
}

enum class Minimised { Box, Window };

// Minimises a window as a task bar or a window manager's key does: with the ICCCM request to the
// window manager, which a manager may carry out whatever actions it allows. Without one the test
// does what a manager does to minimise a window: marks it iconic and unmaps it.
void minimise(WId window, bool managed)
{
    if (managed) {
        sendToRoot(window, "WM_CHANGE_STATE", {uint32_t(WmState::Iconic), 0, 0, 0, 0});
        return;
    }
    setWmState(window, WmState::Iconic);
    xcb_unmap_window(xcbConnection(), xcb_window_t(window));
    xcb_flush(xcbConnection());
}

// Shows a minimised window again the way a task bar does: by asking the window manager to make
// it the active one (source 2, a pager or task bar).
void restore(WId window)
{
    sendToRoot(window, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0, 0, 0});
}

bool iconic(WId window)
{
    return wmState(window) == WmState::Iconic;
}

// What became of a minimised box, noted by the watchdog's handler so that a failing check never
// leaves the box open.
struct Outcome {
    bool exposed = false;
    bool settled = false;
    bool windowMinimised = false;
    bool shownAgain = false;
    bool activeAgain = false;
};
} // namespace

Q_DECLARE_METATYPE(Minimised)

class WindowManagerTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            skipTest(QStringLiteral("needs an X server: run under tests/support/with-xvfb"));
        windowManager_ = windowManagerName();
        qInfo("window manager: %s", windowManager_.isEmpty() ? "none" : qPrintable(windowManager_));
    }

    // Minimise and close, as the window's frame has them; never maximise, whatever the manager.
    void windowOffersMinimiseAndClose()
    {
        if (!managed())
            QSKIP("the actions are the window manager's");
        const QStringList actions = offered(form_->Window()->winId());
        QVERIFY2(actions.contains(QStringLiteral("MINIMIZE")), qPrintable(actions.join(u' ')));
        QVERIFY2(actions.contains(QStringLiteral("CLOSE")), qPrintable(actions.join(u' ')));
        QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE_HORZ")),
                 qPrintable(actions.join(u' ')));
        QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE_VERT")),
                 qPrintable(actions.join(u' ')));
    }

    // Close alone, as a fixed dialog frame has it.
    void boxOffersCloseAlone()
    {
        if (!managed())
            QSKIP("the actions are the window manager's");
        QStringList actions;
        watchdog_->expect([&](QDialog *box) {
            if (QTest::qWaitForWindowExposed(box, 10000))
                actions = offered(box->winId());
            box->reject();
        });
        form_->N2->Action()->trigger();
        QCOMPARE(watchdog_->pending(), 0);
        QVERIFY2(actions.contains(QStringLiteral("CLOSE")), qPrintable(actions.join(u' ')));
        QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE_HORZ")),
                 qPrintable(actions.join(u' ')));
        QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE_VERT")),
                 qPrintable(actions.join(u' ')));
        if (minimisesEveryDialog(windowManager_))
            QEXPECT_FAIL("", "this window manager lets no hint take minimise from a dialog",
                         Continue);
        QVERIFY2(!actions.contains(QStringLiteral("MINIMIZE")), qPrintable(actions.join(u' ')));
    }

    void minimisedBoxComesBack_data()
    {
        QTest::addColumn<Minimised>("minimised");
        QTest::newRow("the box, on its own") << Minimised::Box;
        if (managed())
            QTest::newRow("the window, with the box over it") << Minimised::Window;
    }

    // However the box was minimised, it is on the screen again and takes the input, once its
    // window is back (where the manager minimised both, the user restores the window as from a
    // task bar); it closes as usual, and the window is enabled again.
    void minimisedBoxComesBack()
    {
        QFETCH(Minimised, minimised);
        QMainWindow *window = form_->Window();
        Outcome outcome;
        watchdog_->expect([&](QDialog *box) {
            outcome.exposed = QTest::qWaitForWindowExposed(box, 10000) &&
                              (!managed() || !offered(box->winId()).isEmpty());
            minimise(minimised == Minimised::Box ? box->winId() : window->winId(), managed());
            // The window manager answers a request before it maps a window asked for later.
            outcome.settled = settleWindowSystem();
            outcome.windowMinimised = managed() && iconic(window->winId());
            if (outcome.windowMinimised)
                restore(window->winId());
            outcome.shownAgain = QTest::qWaitFor(
                [&] {
                    return isViewable(box->winId()) && (!managed() || !iconic(box->winId())) &&
                           !iconic(window->winId());
                },
                10000);
            outcome.activeAgain =
                !managed() || QTest::qWaitFor([&] { return box->isActiveWindow(); }, 10000);
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            if (box->isVisible())
                box->reject();
        });
        form_->texct1->Action()->trigger();
        QCOMPARE(watchdog_->pending(), 0);
        QVERIFY(outcome.exposed);
        QVERIFY(outcome.settled);
        qInfo("the window was %sminimised with the box", outcome.windowMinimised ? "" : "not ");
        QVERIFY(outcome.shownAgain);
        QVERIFY(outcome.activeAgain);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(window->isEnabled());
    }

private:
    bool managed() const { return !windowManager_.isEmpty(); }

    QString windowManager_;
};

TIRVEL_UI_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
