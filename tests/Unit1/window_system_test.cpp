#include "UiFixture.h"
#include "WindowSystem.h"

#include "controls/TLabel.h"
#include "controls/TMainMenu.h"
#include "form/MessageDialog.h"
#include "platform/WindowSystem.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

// The window and its boxes as a desktop's window system treats them: on a Wayland compositor
// (whose client-side frame offers a maximise button the window must refuse, and which ends a
// client that acks a maximised state at another size), through Xwayland, and on X11 with a
// window manager. Run under tests/support/with-weston or with-xvfb; offscreen it skips.
//
// A request to maximise or go fullscreen is made here the way the client-side frame's button
// makes it, on the platform window.

namespace {
enum class Item { Version, Thanks, Warning };

TMenuItem *menuItemOf(TTirvel2 &form, Item item)
{
    switch (item) {
    case Item::Version:
        return form.texct1;
    case Item::Thanks:
        return form.N2;
    case Item::Warning:
        break;
    }
    return form.N3;
}

void requestState(QWidget *window, Qt::WindowState state)
{
    QWindow *handle = window->windowHandle();
    handle->setWindowStates(handle->windowStates() | state);
}

// What a box showed and did while it was open, noted by the watchdog's handler so that a failing
// check never leaves the box open.
struct BoxView {
    bool exposed = false;
    QSize sizeBefore;
    QSize sizeAfterRequest;
    Qt::WindowStates stateAfterRequest;
    bool settled = false;
};
} // namespace

Q_DECLARE_METATYPE(Item)
Q_DECLARE_METATYPE(Qt::WindowState)

class WindowSystemTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            skipTest(QStringLiteral("needs a window system: run under with-weston or with-xvfb"));
        qInfo("platform %s", qPrintable(QGuiApplication::platformName()));
    }

    void windowOpensAtItsSize()
    {
        QMainWindow *window = form_->Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(window->size(), fixedSize());
        QCOMPARE(form_->Client()->size(), QSize(602, 413));
    }

    void enterGivesTheResult()
    {
        QVERIFY(QTest::qWaitForWindowExposed(form_->Window()));
        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(form_->Label3->Caption(), QStringLiteral("193 граммов при крепкости напитка 40°"));
    }

    // A user may close the window the moment after it changed, when the compositor's report of
    // that frame is on its way. Each round repaints, closes at once and destroys the window.
    void closesRightAfterAFrame()
    {
        for (int round = 0; round < 20; ++round) {
            QVERIFY(QTest::qWaitForWindowExposed(form_->Window()));
            pressKey(*form_, Qt::Key_Return);
            QVERIFY(form_->Window()->close());
            QVERIFY(!form_->Window()->isVisible());
            form_ = showTirvel2();
        }
    }

    void requestToEnlargeIsRefused_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("fullscreen") << Qt::WindowFullScreen;
    }

    // The program goes on running at its size: a compositor that ended it would end this test
    // too, and the window still calculates afterwards.
    void requestToEnlargeIsRefused()
    {
        QFETCH(Qt::WindowState, state);
        QMainWindow *window = form_->Window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        requestState(window, state);
        QVERIFY(settleWindowSystem());
        window->repaint();
        QVERIFY(settleWindowSystem());
        // Qt's event thread may send the request to the compositor before the withdrawal that
        // follows it, which the compositor then answers with the enlarged state first; the window
        // withdraws that state in turn, a round trip later.
        QTRY_COMPARE(window->windowHandle()->windowStates(), Qt::WindowNoState);
        QTRY_COMPARE(window->windowState(), Qt::WindowNoState);
        QTRY_COMPARE(window->size(), fixedSize());
        QTRY_COMPARE(form_->Client()->size(), QSize(602, 413));

        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(form_->Label3->Caption(), QStringLiteral("193 граммов при крепкости напитка 40°"));
    }

    void eachBoxOpensAndCloses_data()
    {
        QTest::addColumn<Item>("item");
        QTest::newRow("Версия") << Item::Version;
        QTest::newRow("Благодарности") << Item::Thanks;
        QTest::newRow("ВАЖНО !!!") << Item::Warning;
    }

    // Each box opens, refuses to be maximised like the window, and closes on Enter.
    void eachBoxOpensAndCloses()
    {
        QFETCH(Item, item);
        BoxView view;
        QPointer<QDialog> shown;
        watchdog_->expect([&](QDialog *box) {
            shown = box;
            view.exposed = QTest::qWaitForWindowExposed(box, 10000);
            view.sizeBefore = box->size();
            requestState(box, Qt::WindowMaximized);
            view.settled = settleWindowSystem();
            view.sizeAfterRequest = box->size();
            view.stateAfterRequest = box->windowHandle()->windowStates();
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        menuItemOf(*form_, item)->Action()->trigger();
        QCOMPARE(watchdog_->pending(), 0);
        QVERIFY(view.exposed);
        QVERIFY(view.settled);
        QCOMPARE(view.stateAfterRequest, Qt::WindowNoState);
        QCOMPARE(view.sizeAfterRequest, view.sizeBefore);
        QVERIFY(!shown || !shown->isVisible());
        QVERIFY(form_->Window()->isEnabled());
    }

    // On Wayland a window's frame is the client's, and Qt's own offers minimise and maximise on
    // every window: a box has none of Qt's, but a caption of its own whose only button closes it.
    // (On X11 the window manager frames the boxes: window_manager_test.)
    void boxFrameOffersCloseAlone()
    {
        if (!OnWayland())
            QSKIP("the window manager frames the boxes here");
        bool exposed = false;
        QMargins qtFrame;
        QStringList buttons;
        bool closedByItsButton = false;
        watchdog_->expect([&](QDialog *box) {
            exposed = QTest::qWaitForWindowExposed(box, 10000);
            qtFrame = box->windowHandle()->frameMargins();
            const auto *caption = box->findChild<QWidget *>(QStringLiteral("BoxCaption"));
            const auto captionButtons =
                caption ? caption->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
            for (QAbstractButton *button : captionButtons)
                buttons << button->accessibleName();
            if (captionButtons.size() == 1) {
                QTest::mouseClick(captionButtons.front(), Qt::LeftButton);
                closedByItsButton = !box->isVisible();
            }
            if (box->isVisible())
                box->reject();
        });
        form_->N3->Action()->trigger();
        QCOMPARE(watchdog_->pending(), 0);
        QVERIFY(exposed);
        QCOMPARE(qtFrame, QMargins());
        QCOMPARE(buttons, QStringList{QStringLiteral("Закрыть")});
        QVERIFY(closedByItsButton);
        QVERIFY(form_->Window()->isEnabled());
    }

private:
    // The client area under the menu bar, neither wider nor taller.
    QSize fixedSize() const { return QSize(602, 413 + form_->MainMenu1->Bar()->height()); }
};

TIRVEL_UI_TEST_MAIN(WindowSystemTest)
#include "window_system_test.moc"
