#pragma once

// Support for tests that drive the real window: the application object the program would have,
// a window built fresh for each test, and a watchdog that turns an unexpected modal box into a
// failure instead of a hang.

#include "TApplication.h"
#include "Unit1.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class QKeyEvent;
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

// A shown, active main window, built from the stored layout as at start-up.
std::unique_ptr<TTirvel2> showTirvel2();

// Base of the window tests: each test function gets a freshly built, shown window, and fails if
// a modal box turned up that the test did not expect.
class WindowTest : public QObject {
    Q_OBJECT

protected Q_SLOTS:
    void init();
    void cleanup();

protected:
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<TTirvel2> form_;
};

// Key presses sent the way the window system delivers them: to the window, then routed to the
// focused control by Qt, modality included.
void pressKey(TTirvel2 &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// How many times the calculation has run since the counter was made: each run takes the progress
// bar to its end exactly once.
class CalculationCounter {
public:
    explicit CalculationCounter(const TTirvel2 &form);
    ~CalculationCounter();
    int runs() const { return *runs_; }

private:
    std::shared_ptr<int> runs_;
    QMetaObject::Connection connection_;
};

// Runs a Qt Test object inside the program's own application object, so tests see the title,
// fonts and error handling the program has.
int runUiTest(QObject &test, int argc, char **argv);

#define TIRVEL_UI_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass test;                                                                            \
        return runUiTest(test, argc, argv);                                                        \
    }
