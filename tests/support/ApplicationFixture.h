#pragma once

// Support for tests that run inside the program's own application object, so they see the title,
// fonts and error handling the program has, and a watchdog that turns an unexpected modal box
// into a failure instead of a hang. Needs only the toolkit.

#include "form/TApplication.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

// Watches for modal boxes. A test that opens one on purpose queues a handler first; the handler
// inspects the box and closes it. Any other box is closed at once and recorded.
class ModalWatchdog : public QObject {
public:
    using Handler = std::function<void(QDialog *box)>;

    ModalWatchdog();

    void expect(Handler handler);
    int pending() const { return int(handlers_.size()); }
    QStringList takeUnexpected();

private:
    void poll();

    QTimer timer_;
    std::deque<Handler> handlers_;
    QStringList unexpected_;
    QPointer<QWidget> handled_;
};

// Runs a Qt Test object inside the program's own application object.
int runUiTest(QObject &test, int argc, char **argv);

#define TIRVEL_UI_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return runUiTest(test, argc, argv);                                                        \
    }
