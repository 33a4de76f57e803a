#include "UiFixture.h"

#include "Sleep.h"
#include "TProgressBar.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

std::unique_ptr<TTirvel2> showTirvel2()
{
    auto form = std::make_unique<TTirvel2>();
    form->Show();
    QMainWindow *window = form->Window();
    // A Wayland client cannot activate itself; the compositor decides, and a headless one
    // without a keyboard never does.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the main window was not shown");
        return form;
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the main window did not become active");
    return form;
}

void WindowTest::init()
{
    toolkit::SetPauseHook([](unsigned) {});
    watchdog_ = std::make_unique<ModalWatchdog>();
    form_ = showTirvel2();
}

void WindowTest::cleanup()
{
    form_.reset();
    toolkit::SetPauseHook({});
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
