/*
 * Drives the real window through a repeatable sequence of weighted random actions and stops at the
 * first one that leaves it in a wrong state. For each step the test draws an action with next(),
 * carries it out with perform() and then asks inconsistency() for a verdict. perform() has to come
 * first, because it records the run and pause counts and the expected result line that
 * inconsistency() compares with the window. The pause hook feeds the walk's pause count while the
 * test runs and is removed before the walk goes away. Resident memory is sampled once after a
 * warm-up and again at the end, and the difference is held to a limit.
 */
#include "UiFixture.h"

#include "Captions.h"
#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TMainMenu.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "dose.h"
#include "form/Sleep.h"
#include "platform/AddressSanitizer.h"
#include "result_line.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <unistd.h>

#include <cstdint>
#include <random>

namespace {
// The length of the walk: CI takes the default, bench/soak/run.sh the full walk.
int actionsToRun()
{
    // An unset or non-numeric variable reads as 0, so it falls back to the default just as zero
    // and negative values do.
    const int asked = qEnvironmentVariableIntValue("TIRVEL_SOAK_ACTIONS");
    return asked > 0 ? asked : 1000;
}

constexpr int kSettledAfter = 250; // RSS is compared with its value after this many actions
constexpr qint64 kRssGrowthAllowed = 1024 * 1024;
// Each calculation has to call the pause hook exactly this many times, and every other action not
// at all.
constexpr int kPausesPerRun = 101;

// Resident memory of this process in bytes, or -1 when the proc file can't be opened.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm is the resident size in pages, hence the multiplication: 2500
    // pages of 4096 bytes are 10240000 bytes.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The values index kActionNames, kWeights and the test's counts, so all of them must keep this
// order. Count stays last, as the number of real actions.
enum class Action { Enter, ClickCalculate, ClickOption, SliderKey, SliderDrag, Tab, Box, Count };

const char *const kActionNames[] = {"Enter",        "click on РАСЧЕТ", "click on an option",
                                    "slider key",   "slider drag",     "Tab",
                                    "opening a box"};

// How often each action comes up, out of 100.
constexpr int kWeights[] = {12, 5, 25, 25, 10, 15, 8};
// This checks the number of weights, not their sum. next() rolls 0 to 99 and relies on the sum
// being 100 for each weight to be a percentage.
static_assert(std::size(kWeights) == std::size_t(Action::Count));

// A user let loose on the window: every action goes in through the window, as the window system
// would deliver it, and after each the window must still be consistent.
class RandomWalk {
public:
    // The window must already have been shown, since its native handle is taken here for the mouse
    // events. The caption present at the start is the expected result line until the first
    // calculation.
    RandomWalk(TTirvel2 &form, ModalWatchdog &watchdog)
        : form_(form)
        , watchdog_(watchdog)
        , window_(form.Window()->windowHandle())
        , counter_(form)
        , resultLine_(form.Label3->Caption())
    {
    }

    // Draws the next action; the generator's raw output keeps the walk the same on every
    // standard library.
    Action next()
    {
        // Each weight is subtracted until the roll falls inside one. A roll of 20 passes Enter
        // (12, leaving 8) and ClickCalculate (5, leaving 3), and 3 is below 25, so it gives
        // ClickOption.
        int roll = int(random_() % 100);
        for (int a = 0; a < int(Action::Count); ++a) {
            if (roll < kWeights[a])
                return Action(a);
            roll -= kWeights[a];
        }
        // Reached only if the weights add up to less than 100.
        return Action::Enter;
    }

    // Returns what went wrong in doing it, if anything did.
    QString perform(Action action)
    {
        QString failure;
        // Both counters run on for the whole walk, so their values before the action are kept to
        // work out what this action alone added.
        const int runsBefore = counter_.runs();
        const int pausesBefore = pauses_;
        switch (action) {
        case Action::Enter:
            if (random_() % 2)
                pressKey(form_, Qt::Key_Return);
            else
                pressKey(form_, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Action::ClickCalculate:
            clickInWindow(form_, form_.Button1->Widget(), form_.Button1->Widget()->rect().center());
            break;
        case Action::ClickOption:
            clickAnyOption();
            break;
        case Action::SliderKey:
            pressSliderKey();
            break;
        case Action::SliderDrag:
            dragSlider();
            break;
        case Action::Tab:
            pressKey(form_, random_() % 3 ? Qt::Key_Tab : Qt::Key_Backtab);
            break;
        case Action::Box:
            failure = openAndCloseBox();
            break;
        case Action::Count:
            break;
        }
        const bool calculates = action == Action::Enter || action == Action::ClickCalculate;
        runs_ = counter_.runs() - runsBefore;
        runPauses_ = pauses_ - pausesBefore;
        // Only a calculation renews the expected line. After any other action the old one stands,
        // so a result that changes just because a slider or option moved is reported.
        if (calculates)
            resultLine_ = expectedResultLine();
        expectedRuns_ = calculates ? 1 : 0;
        return failure;
    }

    // Empty when the window is consistent; otherwise what is wrong with it.
    QString inconsistency() const
    {
        // The checks run in order and the first mismatch is returned. An action that should not
        // calculate expects 0 runs and 0 pauses, so a stray calculation shows up here too.
        if (runs_ != expectedRuns_)
            return QStringLiteral("%1 calculation runs, %2 expected").arg(runs_).arg(expectedRuns_);
        if (runPauses_ != expectedRuns_ * kPausesPerRun)
            return QStringLiteral("%1 pauses").arg(runPauses_);
        int group = 0;
        for (const TRadioGroup *options : groups()) {
            ++group;
            int checked = 0;
            for (int i = 0; i < options->Items().size(); ++i)
                checked += options->Button(i)->isChecked() ? 1 : 0;
            // The count is tested first, so the button at ItemIndex is looked up only when exactly
            // one option is checked.
            if (checked != 1 || !options->Button(options->ItemIndex())->isChecked())
                return QStringLiteral("RadioGroup%1: %2 options checked, ItemIndex %3")
                    .arg(group)
                    .arg(checked)
                    .arg(options->ItemIndex());
        }
        // Each slider with its fixed range, the label that follows it and the function that words
        // the caption. The label numbers don't follow the slider numbers.
        const struct {
            const TTrackBar *bar;
            int min, max;
            const TLabel *label;
            QString (*caption)(int);
        } sliders[] = {{form_.TrackBar1, 4, 96, form_.Label1, StrengthCaption},
                       {form_.TrackBar2, 15, 90, form_.Label7, AgeCaption},
                       {form_.TrackBar3, 30, 180, form_.Label6, WeightCaption}};
        for (const auto &s : sliders) {
            const int position = s.bar->Position();
            // The limits are compared as well as the position, so a slider whose range has changed
            // fails even if its position is still inside.
            if (s.bar->Min() != s.min || s.bar->Max() != s.max || position < s.min ||
                position > s.max)
                return QStringLiteral("a slider at %1 of %2..%3")
                    .arg(position)
                    .arg(s.min)
                    .arg(s.max);
            if (s.label->Caption() != s.caption(position))
                return QStringLiteral("caption \"%1\" at position %2")
                    .arg(s.label->Caption())
                    .arg(position);
        }
        if (form_.Label3->Caption() != resultLine_)
            return QStringLiteral("result line \"%1\", \"%2\" expected")
                .arg(form_.Label3->Caption(), resultLine_);
        if (form_.ProgressBar1->Position() != 0)
            return QStringLiteral("progress bar at %1").arg(form_.ProgressBar1->Position());
        return {};
    }

    void countPause() { ++pauses_; }

private:
    std::vector<TRadioGroup *> groups() const
    {
        const auto all = optionGroups(form_);
        return {all.begin(), all.end()};
    }

    std::vector<TTrackBar *> bars() const
    {
        return {form_.TrackBar1, form_.TrackBar2, form_.TrackBar3};
    }

    // The estimate for what the window shows now, worked out apart from the window.
    QString expectedResultLine() const
    {
        calc::DoseInputs in;
        in.strength = form_.TrackBar1->Position();
        in.age = form_.TrackBar2->Position();
        in.weight = form_.TrackBar3->Position();
        // Entry g receives the selection of group g, so this list must match the order of
        // optionGroups() and have an entry for every group. With the selections 2, 0, 0, 1, 0, 1,
        // 0, 0, 0, smoking becomes 2, snack and level 1, and the rest 0.
        int *options[] = {&in.smoking, &in.effect,   &in.beer,  &in.snack, &in.sex,
                          &in.level,   &in.hangover, &in.place, &in.span};
        const auto all = groups();
        for (std::size_t g = 0; g < all.size(); ++g)
            *options[g] = all[g]->ItemIndex();
        return QString::fromStdString(calc::resultLine(calc::doseGrams(in), in.strength));
    }

    void clickAnyOption()
    {
        const auto all = groups();
        TRadioGroup *options = all[random_() % all.size()];
        // The option drawn may be the one already selected; the group must still have exactly one
        // checked afterwards.
        clickOption(form_, options->Button(int(random_() % options->Items().size())));
    }

    QSlider *randomSlider()
    {
        const auto all = bars();
        // The cast is not checked at run time, so each track bar's widget has to be a QSlider.
        return static_cast<QSlider *>(all[random_() % all.size()]->Widget());
    }

    void pressSliderKey()
    {
        QSlider *slider = randomSlider();
        // pressKey() is given no widget, so this click is what singles out the slider for the key
        // that follows.
        clickInWindow(form_, slider, thumbOf(slider).center()); // moves nothing
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        pressKey(form_, keys[random_() % std::size(keys)]);
    }

    void dragSlider()
    {
        QSlider *slider = randomSlider();
        // Taken once before the press: the thumb moves during the drag, and all later points are
        // offsets from where it was gripped.
        const QPoint grip = thumbOf(slider).center();
        // From 60 pixels to the left to 60 to the right.
        const int distance = int(random_() % 121) - 60;
        QTest::mousePress(window_, Qt::LeftButton, {}, slider->mapTo(form_.Window(), grip));
        const int steps = 1 + int(random_() % 6);
        // Integer division spreads the distance over the steps and the last one lands on it
        // exactly: -45 in 4 steps goes to -11, -22, -33 and -45, where the button is then
        // released.
        for (int s = 1; s <= steps; ++s)
            QTest::mouseMove(window_,
                             slider->mapTo(form_.Window(), grip + QPoint(distance * s / steps, 0)));
        QTest::mouseRelease(window_, Qt::LeftButton, {},
                            slider->mapTo(form_.Window(), grip + QPoint(distance, 0)));
    }

    // Opens one of the three boxes from the menu, as a user does, and closes it with its own
    // button. Offscreen nothing activates the window again afterwards; a user's click would.
    QString openAndCloseBox()
    {
        TMenuItem *items[] = {form_.texct1, form_.N2, form_.N3};
        TMenuItem *item = items[random_() % std::size(items)];
        QMenuBar *bar = form_.Window()->menuBar();
        const QRect title = bar->actionGeometry(form_.N1->Action());
        clickInWindow(form_, bar, title.center());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return QStringLiteral("the menu did not open");
        bool closed = false;
        // Registered before the click that opens the box, so the handler is already waiting when
        // the box appears.
        watchdog_.expect([&closed](QDialog *box) {
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            closed = true;
        });
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->actionGeometry(item->Action()).center());
        // The flag is set right after the key is sent, which doesn't prove the box has gone, so
        // the wait also requires that no modal widget is left.
        if (!QTest::qWaitFor([&] { return closed && !QApplication::activeModalWidget(); }))
            return QStringLiteral("the box did not open and close");
        form_.Window()->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.Window()))
            return QStringLiteral("the window did not become active again");
        return {};
    }

private:
    TTirvel2 &form_;
    ModalWatchdog &watchdog_;
    QWindow *window_;
    CalculationCounter counter_;
    // The fixed seed and the single generator make a shorter walk the beginning of a longer one,
    // so a failure can be reached again by its action number. An added or removed draw changes
    // everything after it.
    std::mt19937 random_{20020};
    QString resultLine_;
    int pauses_ = 0;
    int runs_ = 0;
    int runPauses_ = 0;
    int expectedRuns_ = 0;
};
} // namespace

// A long, fixed random walk of user actions through the real window: after every action each
// option group has one option, the sliders stay in range under captions that match them, the
// result line is the estimate of what the window showed when it was last calculated, the bar is
// back at 0, and memory stays put once the window has settled.
class SoakTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void randomWalkKeepsTheWindowConsistent()
    {
        RandomWalk walk(*form_, *watchdog_);
        // The hook refers to the local walk, so it has to be cleared on every way out of this
        // function.
        SetPauseHook([&walk](unsigned) { walk.countPause(); });
        const int actions = actionsToRun();
        int counts[int(Action::Count)] = {};
        // Stays 0 in a walk too short to reach the warm-up mark, which is why the limit is applied
        // only to longer ones.
        qint64 settledRss = 0;
        for (int done = 0; done < actions; ++done) {
            const Action action = walk.next();
            ++counts[int(action)];
            QString wrong = walk.perform(action);
            // A failure reported by the action itself takes precedence, and the window is then not
            // examined.
            if (wrong.isEmpty())
                wrong = walk.inconsistency();
            if (!wrong.isEmpty()) {
                // QFAIL returns from the function at once, so the hook is cleared before it.
                SetPauseHook({});
                QFAIL(qPrintable(QStringLiteral("after action %1 (%2): %3")
                                     .arg(done + 1)
                                     .arg(QString::fromUtf8(kActionNames[int(action)]), wrong)));
            }
            if (done + 1 == kSettledAfter)
                settledRss = residentBytes();
        }
        SetPauseHook({});
        const qint64 finalRss = residentBytes();
        QString mix;
        for (int a = 0; a < int(Action::Count); ++a)
            mix += QStringLiteral("%1%2 %3")
                       .arg(a ? ", " : "")
                       .arg(counts[a])
                       .arg(QString::fromUtf8(kActionNames[a]));
        qInfo("%d actions: %s", actions, qPrintable(mix));
        qInfo("RSS after %d actions: %lld kB; after %d: %lld kB; growth %lld kB", kSettledAfter,
              settledRss / 1024, actions, finalRss / 1024, (finalRss - settledRss) / 1024);
#ifdef TIRVEL_ADDRESS_SANITIZER
        // The address sanitizer's quarantine holds on to freed blocks, so memory says nothing.
        return;
#endif
        if (actions > kSettledAfter)
            QVERIFY2(finalRss - settledRss <= kRssGrowthAllowed,
                     qPrintable(
                         QStringLiteral("RSS grew by %1 kB").arg((finalRss - settledRss) / 1024)));
    }
};

TIRVEL_UI_TEST_MAIN(SoakTest)
#include "soak_test.moc"
