/*
 * A timer looks for a modal dialog every 10 ms and gives a new one to the oldest queued handler,
 * or rejects and records it when none is waiting. The timer also fires inside the nested event
 * loop of a modal box, which is how a blocked test gets released.
 */
#include "ApplicationFixture.h"

#include <QApplication>
#include <QTest>

ModalWatchdog::ModalWatchdog()
{
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::poll);
    timer_.start(10);
}

void ModalWatchdog::expect(Handler handler)
{
    handlers_.push_back(std::move(handler));
}

QStringList ModalWatchdog::takeUnexpected()
{
    return std::exchange(unexpected_, {});
}

void ModalWatchdog::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    auto *box = qobject_cast<QDialog *>(modal);
    if (!box || !box->isVisible() || box == handled_)
        return;
    // Remembered so that later ticks pass over a box that is still on screen.
    handled_ = box;
    if (handlers_.empty()) {
        unexpected_ << box->objectName() + QLatin1String(": ") + box->windowTitle();
        box->reject();
        return;
    }
    // The handler leaves the queue before it runs, because an event loop inside it can bring
    // poll() in again.
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(box);
}

int runUiTest(QObject &test, int argc, char **argv)
{
    // Offscreen unless the caller has chosen a platform, so that a plain run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    return application.Finish(QTest::qExec(&test, argc, argv));
}
