#pragma once

// Support for tests that drive the real window: a window built fresh for each test, inside the
// program's application object and under the modal watchdog (ApplicationFixture.h).

#include "ApplicationFixture.h"
#include "Unit1.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <memory>
#include <vector>

class QRadioButton;
class QSlider;
class QWidget;

// How many options RadioGroup1 to RadioGroup9 hold, for data tables made before any window.
inline constexpr std::array<int, 9> kOptionCounts{3, 3, 2, 4, 2, 4, 3, 3, 3};

// The window's nine option groups, RadioGroup1 to RadioGroup9 in turn.
std::array<TRadioGroup *, 9> optionGroups(const TTirvel2 &form);

// The controls Tab visits in the window, in the order it visits them.
std::vector<TControl *> tabOrder(const TTirvel2 &form);

// A shown, active main window, built from the stored layout as at start-up.
std::unique_ptr<TTirvel2> showTirvel2();

// Base of the window tests: each test function gets a freshly built, shown window, and fails if
// a modal box turned up that the test did not expect. The calculation's pauses take no time here:
// a test that counts or times them installs its own pause hook.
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

// A left click at `point` of `widget`, sent to the window the way the window system delivers it.
void clickInWindow(const TTirvel2 &form, const QWidget *widget, QPoint point);

// A click on the option's indicator, which every option has whatever the length of its text.
void clickOption(const TTirvel2 &form, const QRadioButton *option);

// Where the slider's thumb is, in the slider's coordinates: a click there takes the focus and
// moves nothing, a press there starts a drag.
QRect thumbOf(const QSlider *slider);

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
