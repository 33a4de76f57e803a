#include "UiFixture.h"
#include "WindowSystem.h"

#include "controls/TStatusBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

// A window enlarged against its will, by the window manager: the client area grows with it in
// the window's colour, the status bar follows the bottom edge with its last panel reaching the
// right edge, and every other control keeps its place. When the window manager lets go, the
// window is back at its fixed size. The state is set through wmctrl, as a user or a rule of the
// window manager would set it. What the window shows is read back from the X server's screen,
// where the window manager's frame would show through a window that kept its size. Run under
// tests/support/with-xvfb (openbox keeps the fixed size when asked to maximise, and lets a
// fullscreen window have the screen) and with-weston --xwayland (weston's window manager
// maximises it all the same); elsewhere it skips.

namespace {
// Under Xwayland the windows are the compositor's to show and the X screen holds none of them:
// there the window's own drawing is read instead.
bool xScreenShowsWindows()
{
    return !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QImage shownOnScreen(QMainWindow &window)
{
    if (xScreenShowsWindows())
        return window.screen()->grabWindow(window.winId()).toImage();
    return window.grab().toImage();
}

struct Placement {
    const QWidget *control;
    QRect geometry;
};

bool wmctrl(const QMainWindow &window, const QString &change)
{
    return runTool(QStringLiteral("wmctrl"),
                   {QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window.winId()),
                    QStringLiteral("-b"), change});
}

// Rows and columns of the window's pixels, as the X server holds them, that are not the colour.
QStringList offColour(const QImage &shown, const QRect &area, const QColor &colour)
{
    QStringList off;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shown.pixelColor(x, y).rgb() != colour.rgb()) {
                off << QStringLiteral("%1,%2 is %3")
                           .arg(x)
                           .arg(y)
                           .arg(shown.pixelColor(x, y).name());
                if (off.size() == 5)
                    return off;
                break;
            }
    return off;
}
} // namespace

class EnlargedWindowTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            skipTest(
                QStringLiteral("needs an X server with a window manager: run under with-xvfb"));
        requireTools({QStringLiteral("wmctrl")});
    }

    void enlargedWindowKeepsItsLayout_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("coversScreen");
        QTest::newRow("fullscreen") << QStringLiteral("fullscreen") << true;
        // A window manager that honours the fixed size keeps the window as it is.
        QTest::newRow("maximised") << QStringLiteral("maximized_vert,maximized_horz") << false;
    }

    void enlargedWindowKeepsItsLayout()
    {
        QFETCH(QString, state);
        QFETCH(bool, coversScreen);
        QMainWindow *window = form_->Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QSize fixed = window->size();
        const QList<Placement> before = placements();

        QVERIFY(wmctrl(*window, QStringLiteral("add,") + state));
        if (coversScreen)
            QTRY_COMPARE_WITH_TIMEOUT(window->size(), window->screen()->geometry().size(), 10000);
        QVERIFY(settleWindowSystem());
        QVERIFY(window->size().width() >= fixed.width());
        QVERIFY(window->size().height() >= fixed.height());
        if (window->size() != fixed)
            qInfo("enlarged to %dx%d", window->width(), window->height());
        checkLayoutFollows(before);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(wmctrl(*window, QStringLiteral("remove,") + state));
        QTRY_COMPARE_WITH_TIMEOUT(window->size(), fixed, 10000);
        QVERIFY(settleWindowSystem());
        QCOMPARE(window->size(), fixed);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QCOMPARE(form_->Client()->size(), QSize(602, 413));
        checkLayoutFollows(before);
    }

private:
    // Every control but the status bar, where the stored layout put it.
    QList<Placement> placements() const
    {
        QList<Placement> all;
        for (QWidget *child : form_->Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != form_->StatusBar1->Widget())
                all << Placement{child, child->geometry()};
        return all;
    }

    void checkLayoutFollows(const QList<Placement> &before)
    {
        QMainWindow *window = form_->Window();
        const int menu = window->menuBar()->height();
        QWidget *client = form_->Client();
        QCOMPARE(client->geometry(), QRect(0, menu, window->width(), window->height() - menu));
        QCOMPARE(window->menuBar()->width(), window->width());

        const QRect bar = form_->StatusBar1->Widget()->geometry();
        QCOMPARE(bar, QRect(0, client->height() - 19, client->width(), 19));
        QCOMPARE(form_->StatusBar1->PanelRect(0), QRect(0, 0, 100, 19));
        QCOMPARE(form_->StatusBar1->PanelRect(1), QRect(100, 0, client->width() - 100, 19));
        QCOMPARE(form_->StatusBar1->PanelLabel(1)->geometry().right(), client->width() - 1);

        for (const Placement &placement : before)
            QCOMPARE(placement.control->geometry(), placement.geometry);

        // What the window shows beyond its stored controls: below the progress bar down to the
        // status bar, and right of the stored width, all in the window's colour.
        const QColor colour = client->palette().color(QPalette::Window);
        const QRect below(0, menu + 395, window->width(), bar.top() - 395);
        const QRect right(604, menu + 2, window->width() - 604, bar.top() - 2);
        QStringList off;
        const auto shownInColour = [&] {
            const QImage shown = shownOnScreen(*window);
            off = shown.size() == window->size()
                      ? offColour(shown, below, colour) + offColour(shown, right, colour)
                      : QStringList{
                            QStringLiteral("grabbed %1x%2").arg(shown.width()).arg(shown.height())};
            return off.isEmpty();
        };
        // The window repaints what it gained once the window system has shown it.
        QVERIFY2(QTest::qWaitFor(shownInColour, 5000), qPrintable(off.join(QStringLiteral("; "))));
    }
};

TIRVEL_UI_TEST_MAIN(EnlargedWindowTest)
#include "enlarged_window_test.moc"
