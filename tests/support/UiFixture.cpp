#include "UiFixture.h"

#include "TProgressBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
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
    handled_ = box;
    if (handlers_.empty()) {
        unexpected_ << box->objectName() + QLatin1String(": ") + box->windowTitle();
        box->reject();
        return;
    }
    Handler handler = std::move(handlers_.front());
    handlers_.pop_front();
    handler(box);
}

std::unique_ptr<TTirvel2> showTirvel2()
{
    auto form = std::make_unique<TTirvel2>();
    form->Show();
    QMainWindow *window = form->Window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the main window did not become active");
    return form;
}

void WindowTest::init()
{
    watchdog_ = std::make_unique<ModalWatchdog>();
    form_ = showTirvel2();
}

void WindowTest::cleanup()
{
    form_.reset();
    QCOMPARE(watchdog_->takeUnexpected(), QStringList());
}

void pressKey(TTirvel2 &form, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.Window()->windowHandle(), Qt::Key(key), modifiers);
}

CalculationCounter::CalculationCounter(const TTirvel2 &form)
    : runs_(std::make_shared<int>(0))
{
    auto *bar = static_cast<QProgressBar *>(form.ProgressBar1->Widget());
    connection_ =
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [runs = runs_, bar](int value) {
            if (value == bar->maximum())
                ++*runs;
        });
}

CalculationCounter::~CalculationCounter()
{
    QObject::disconnect(connection_);
}

int runUiTest(QObject &test, int argc, char **argv)
{
    // Offscreen unless the caller has chosen a platform, so that a plain run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    return QTest::qExec(&test, argc, argv);
}
