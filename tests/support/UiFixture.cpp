/*
 * Gives each window test a new main window and takes it down afterwards, with input helpers and a
 * run counter for use in between. Key presses and clicks go to the native window in window
 * coordinates, so Qt picks the receiving widget as it does for real input. The helpers therefore
 * need a form that has been shown.
 */
#include "UiFixture.h"

#include "controls/TButton.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "form/Sleep.h"
#include "platform/FinalFrame.h"
#include "platform/WindowSystem.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

// Index 0 is RadioGroup1, the same indexing as kOptionCounts.
std::array<TRadioGroup *, 9> optionGroups(const TTirvel2 &form)
{
    return {form.RadioGroup1, form.RadioGroup2, form.RadioGroup3,
            form.RadioGroup4, form.RadioGroup5, form.RadioGroup6,
            form.RadioGroup7, form.RadioGroup8, form.RadioGroup9};
}

// Not the numbered order: Button1 comes between RadioGroup8 and RadioGroup9.
std::vector<TControl *> tabOrder(const TTirvel2 &form)
{
    return {form.RadioGroup1, form.RadioGroup2, form.RadioGroup3, form.RadioGroup4,
            form.RadioGroup5, form.RadioGroup6, form.RadioGroup7, form.RadioGroup8,
            form.Button1,     form.RadioGroup9, form.TrackBar1,   form.TrackBar2,
            form.TrackBar3};
}

std::unique_ptr<TTirvel2> showTirvel2()
{
    auto form = std::make_unique<TTirvel2>();
    form->Show();
    QMainWindow *window = form->Window();
    // A Wayland client cannot activate itself; the compositor decides, and a headless one
    // without a keyboard never does.
    if (OnWayland()) {
        // Being exposed has to do here. On both paths a timeout just warns, and the test goes on
        // with the form as it is.
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the main window was not shown");
        return form;
    }
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the main window did not become active");
    return form;
}

// The pause hook and the watchdog come before the window, so they are already in place while it is
// built and shown.
void WindowTest::init()
{
    SetPauseHook([](unsigned) {});
    watchdog_ = std::make_unique<ModalWatchdog>();
    form_ = showTirvel2();
}

// The frames are awaited while the window still exists. The comparison stands last because a
// failing QCOMPARE returns at once, which would leave the window and the hook behind for the next
// test; it also covers boxes opened during the teardown.
void WindowTest::cleanup()
{
    if (form_)
        AwaitFramesDone(form_->Window());
    form_.reset();
    SetPauseHook({});
    QCOMPARE(watchdog_->takeUnexpected(), QStringList());
}

void pressKey(TTirvel2 &form, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.Window()->windowHandle(), Qt::Key(key), modifiers);
}

void clickInWindow(const TTirvel2 &form, const QWidget *widget, QPoint point)
{
    QTest::mouseClick(form.Window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(form.Window(), point));
}

void clickOption(const TTirvel2 &form, const QRadioButton *option)
{
    clickInWindow(form, option, QPoint(6, option->height() / 2));
}

// QSlider's own initStyleOption is protected, so the option is filled here by hand. The style
// computes the handle from these values, so one left out could shift the result.
QRect thumbOf(const QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

// The slot shares ownership of the count and does not refer to the counter object. With the bar as
// context, the connection also ends if the bar goes first.
CalculationCounter::CalculationCounter(const TTirvel2 &form)
    : runs_(std::make_shared<int>(0))
{
    auto *bar = static_cast<QProgressBar *>(form.ProgressBar1->Widget());
    connection_ =
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [runs = runs_, bar](int value) {
            // valueChanged comes with a change of value, so with a maximum of 100 the settings 50,
            // 100, 100 count as one run.
            if (value == bar->maximum())
                ++*runs;
        });
}

CalculationCounter::~CalculationCounter()
{
    QObject::disconnect(connection_);
}
