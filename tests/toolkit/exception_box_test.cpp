/*
 * Clicks a button whose handler throws on its first call, reads the resulting box from a watchdog
 * callback, then clicks again to show that events still reach the handler. The callback runs
 * during the first click, so the values it copies out are ready when that click returns.
 */
#include "ApplicationFixture.h"
#include "controls/TButton.h"
#include "form/MessageDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

// An exception that escapes a handler is shown in an error box and the program goes on.
class ExceptionBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapedExceptionIsShownAndTheLoopGoesOn()
    {
        ModalWatchdog watchdog;
        QWidget window;
        TButton button(&window);
        int clicks = 0;
        button.OnClick = [&](TObject *) {
            if (++clicks == 1)
                throw std::runtime_error("Деление на ноль");
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QString text, title;
        bool hasIcon = false;
        // Registered before the click, because the box opens inside Click() and this callback is
        // what presses OK.
        watchdog.expect([&](QDialog *box) {
            auto *dialog = static_cast<MessageDialog *>(box);
            text = dialog->TextLabel()->text();
            title = dialog->windowTitle();
            hasIcon = dialog->findChild<QLabel *>(QStringLiteral("MessageIcon")) != nullptr;
            dialog->OkButton()->click();
        });
        button.Click();
        QCOMPARE(text, QStringLiteral("Деление на ноль"));
        QCOMPARE(title, Application->Title());
        QVERIFY(hasIcon);

        button.Click(); // the next event is handled as usual
        QCOMPARE(clicks, 2);
        // The second click must not have opened another box.
        QCOMPARE(watchdog.takeUnexpected(), QStringList());
    }
};

TIRVEL_UI_TEST_MAIN(ExceptionBoxTest)
#include "exception_box_test.moc"
