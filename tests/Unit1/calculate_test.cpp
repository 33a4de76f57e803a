#include "UiFixture.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TProgressBar.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"
#include "form/Sleep.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <array>

namespace {
// What the user can set in the window, in the order strength, age, weight and the ItemIndex of
// RadioGroup1 .. RadioGroup9. The defaults are the window's values at start.
struct Inputs {
    int strength = 40, age = 20, weight = 70;
    std::array<int, 9> groups = {2, 0, 0, 1, 0, 1, 0, 0, 0};
};

Inputs withOption(int group, int item)
{
    Inputs inputs;
    inputs.groups[std::size_t(group - 1)] = item;
    return inputs;
}

QString resultLine(int grams, int strength)
{
    return QStringLiteral("%1 граммов при крепкости напитка %2°").arg(grams).arg(strength);
}

QWindow *windowOf(const TTirvel2 &form)
{
    return form.Window()->windowHandle();
}

// As a user would: click the thumb, which focuses the slider without moving it, then Home or End
// and the arrow keys from whichever end is nearer.
void moveSlider(TTirvel2 &form, const TTrackBar *bar, int position)
{
    auto *slider = static_cast<const QSlider *>(bar->Widget());
    if (slider->value() == position)
        return;
    clickInWindow(form, slider, thumbOf(slider).center());
    const bool fromBottom = position - slider->minimum() <= slider->maximum() - position;
    pressKey(form, fromBottom ? Qt::Key_Home : Qt::Key_End);
    const int steps = fromBottom ? position - slider->minimum() : slider->maximum() - position;
    for (int i = 0; i < steps; ++i)
        pressKey(form, fromBottom ? Qt::Key_Right : Qt::Key_Left);
}

void setInputs(TTirvel2 &form, const Inputs &in)
{
    moveSlider(form, form.TrackBar1, in.strength);
    moveSlider(form, form.TrackBar2, in.age);
    moveSlider(form, form.TrackBar3, in.weight);
    const auto groups = optionGroups(form);
    for (std::size_t i = 0; i < 9; ++i)
        clickOption(form, groups[i]->Button(in.groups[i]));
}

// What the window shows the user as their inputs, to check that the clicks and keys took.
Inputs shownInputs(const TTirvel2 &form)
{
    Inputs shown{form.TrackBar1->Position(), form.TrackBar2->Position(),
                 form.TrackBar3->Position()};
    const auto groups = optionGroups(form);
    for (std::size_t i = 0; i < groups.size(); ++i)
        shown.groups[i] = groups[i]->ItemIndex();
    return shown;
}

QString describe(const Inputs &in)
{
    QString text = QStringLiteral("strength %1, age %2, weight %3, items")
                       .arg(in.strength)
                       .arg(in.age)
                       .arg(in.weight);
    for (int item : in.groups)
        text += QLatin1Char(' ') + QString::number(item);
    return text;
}

void pressButton1(TTirvel2 &form)
{
    const QWidget *button = form.Button1->Widget();
    clickInWindow(form, button, button->rect().center());
}

QString captionsOf(const TTirvel2 &form)
{
    return form.Label1->Caption() + u'|' + form.Label7->Caption() + u'|' + form.Label6->Caption();
}

QProgressBar *barOf(const TTirvel2 &form)
{
    return static_cast<QProgressBar *>(form.ProgressBar1->Widget());
}
} // namespace

Q_DECLARE_METATYPE(Inputs)

// The calculate button: reads every input, animates the bar, writes the result line.
class CalculateTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void defaultsGiveTheirLineEveryTime()
    {
        for (int run = 0; run < 2; ++run) {
            pressKey(*form_, Qt::Key_Return);
            QCOMPARE(form_->Label3->Caption(),
                     QStringLiteral("193 граммов при крепкости напитка 40°"));
            QCOMPARE(form_->ProgressBar1->Position(), 0);
        }
    }

    // Every input set with the mouse and keys, then the button clicked: the line shows the worked
    // result. The expected grams were worked out on their own, in exact arithmetic rounded as the
    // calculation rounds, not by the program.
    void resultLineForInputs_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<int>("grams");

        // Each option of each group alone, the others at their defaults.
        const struct {
            int group, item, grams;
        } options[] = {
            {1, 0, 199}, {1, 1, 206}, {1, 2, 193}, {2, 0, 193}, {2, 1, 412}, {2, 2, 490},
            {3, 0, 193}, {3, 1, 232}, {4, 0, 176}, {4, 1, 193}, {4, 2, 202}, {4, 3, 211},
            {5, 0, 193}, {5, 1, 162}, {6, 0, 175}, {6, 1, 193}, {6, 2, 202}, {6, 3, 239},
            {7, 0, 193}, {7, 1, 184}, {7, 2, 203}, {8, 0, 193}, {8, 1, 187}, {8, 2, 213},
            {9, 0, 193}, {9, 1, 290}, {9, 2, 97},
        };
        for (const auto &option : options)
            QTest::addRow("RadioGroup%d item %d alone", option.group, option.item)
                << withOption(option.group, option.item) << option.grams;

        const auto row = [](const char *name, Inputs inputs, int grams) {
            QTest::newRow(name) << inputs << grams;
        };
        // The sliders' ends alone.
        row("strength 4 alone", {4, 20, 70}, 1601);
        row("strength 96 alone", {96, 20, 70}, 102);
        row("weight 30 alone", {40, 20, 30}, 184);
        row("weight 180 alone", {40, 20, 180}, 218);
        // The age bands: up between 18 and 19, down between 59 and 60.
        row("age 15", {40, 15, 70}, 173);
        row("age 18", {40, 18, 70}, 176);
        row("age 19", {40, 19, 70}, 191);
        row("age 59", {40, 59, 70}, 265);
        row("age 60", {40, 60, 70}, 199);
        row("age 90", {40, 90, 70}, 218);
        // No input gives less or more.
        row("smallest result", {96, 15, 30, {2, 0, 0, 0, 1, 0, 1, 1, 2}}, 24);
        row("largest result", {4, 18, 180, {1, 2, 1, 3, 0, 3, 2, 2, 1}}, 17264);
        // Stored exactly on a half: to the even number.
        row("688.5 goes down", {10, 20, 50, {1, 0, 0, 1, 0, 1, 0, 0, 0}}, 688);
        row("211.5 goes up", {92, 20, 120, {2, 1, 0, 1, 0, 1, 0, 0, 0}}, 212);
        // A half in exact arithmetic, decided by the extended-precision steps.
        row("just above 1480.5", {7, 20, 180, {2, 2, 0, 1, 0, 1, 0, 0, 2}}, 1481);
        row("just below 259.5", {30, 20, 65, {1, 0, 0, 1, 0, 1, 0, 0, 0}}, 259);

        // Every group off its default. Hangover and place differ in each row, so a mix-up of
        // the two groups shows.
        const struct {
            Inputs inputs;
            int grams;
        } mixed[] = {
            {{40, 20, 70, {0, 1, 1, 0, 1, 0, 1, 2, 1}}, 536},
            {{40, 20, 70, {1, 2, 1, 3, 1, 3, 2, 1, 2}}, 373},
            {{4, 15, 30, {0, 2, 1, 2, 1, 2, 2, 1, 1}}, 7760},
            {{96, 90, 180, {1, 1, 1, 0, 1, 3, 1, 2, 2}}, 150},
            {{12, 18, 55, {1, 1, 1, 2, 1, 0, 2, 1, 1}}, 1921},
            {{57, 19, 101, {0, 2, 1, 3, 1, 2, 1, 2, 2}}, 229},
            {{33, 59, 88, {1, 1, 1, 0, 1, 3, 2, 1, 1}}, 1048},
            {{70, 60, 45, {0, 2, 1, 2, 1, 0, 1, 2, 1}}, 438},
            {{25, 37, 150, {1, 1, 1, 3, 1, 2, 2, 1, 2}}, 458},
            {{8, 81, 120, {0, 2, 1, 0, 1, 3, 1, 2, 1}}, 4218},
            {{63, 44, 62, {1, 2, 1, 2, 1, 0, 2, 1, 2}}, 187},
            {{18, 66, 94, {0, 1, 1, 3, 1, 2, 1, 2, 1}}, 1618},
        };
        for (const auto &[inputs, grams] : mixed)
            QTest::newRow(qPrintable(QStringLiteral("mixed: ") + describe(inputs)))
                << inputs << grams;
    }

    void resultLineForInputs()
    {
        QFETCH(Inputs, inputs);
        QFETCH(int, grams);
        setInputs(*form_, inputs);
        QCOMPARE(describe(shownInputs(*form_)), describe(inputs));
        const CalculationCounter counter(*form_);
        pressButton1(*form_);
        QCOMPARE(counter.runs(), 1);
        QCOMPARE(form_->Label3->Caption(), resultLine(grams, inputs.strength));
        // The label grows with its text from its fixed corner.
        QWidget *label = form_->Label3->Widget();
        QCOMPARE(label->pos(), QPoint(3, 359));
        QCOMPARE(label->size(), label->sizeHint());
    }

    // One run, as the pauses and the bar see it: the label says the result is not known yet
    // before the first pause, each of the 101 pauses of 3 ms is followed by the next bar
    // position from 0 to 100, then the result line is written and the bar goes back to 0.
    void animationInOrder()
    {
        pressKey(*form_, Qt::Key_Return); // so "not known yet" must be written, not left over
        moveSlider(*form_, form_->TrackBar1, 41);
        const QString interim = QStringLiteral("ПОКА НЕ ИЗВЕСТНО");
        const QString result = QStringLiteral("189 граммов при крепкости напитка 41°");
        QCOMPARE_NE(form_->Label3->Caption(), interim);

        // Each pause records the length asked for and what the window shows as it begins; each
        // visible bar move records its position and the label's text at that moment.
        QStringList events;
        const auto shown = [&] {
            return QStringLiteral("bar %1, %2")
                .arg(barOf(*form_)->value())
                .arg(form_->Label3->Caption());
        };
        SetPauseHook([&](unsigned length) {
            events << QStringLiteral("pause %1 ms at ").arg(length) + shown();
        });
        QObject::connect(barOf(*form_), &QProgressBar::valueChanged, barOf(*form_),
                         [&] { events << QStringLiteral("set ") + shown(); });
        pressButton1(*form_);

        QStringList expected;
        const auto at = [](int bar, const QString &text) {
            return QStringLiteral("bar %1, %2").arg(bar).arg(text);
        };
        expected << QStringLiteral("pause 3 ms at ") + at(0, interim);
        // Setting 0 on a bar that stands at 0 changes nothing visible; the next pause shows it.
        for (int position = 1; position <= 100; ++position)
            expected << QStringLiteral("pause 3 ms at ") + at(position - 1, interim)
                     << QStringLiteral("set ") + at(position, interim);
        expected << QStringLiteral("set ") + at(0, result);
        QCOMPARE(events.size(), expected.size());
        QCOMPARE(events, expected);
        QCOMPARE(form_->Label3->Caption(), result);
    }

    void changesNothingButItsOutputs()
    {
        setInputs(*form_, {55, 33, 111, {0, 1, 1, 2, 1, 2, 1, 2, 1}});
        const QString captions = captionsOf(*form_);
        const QString inputs = describe(shownInputs(*form_));
        pressButton1(*form_);
        QCOMPARE(describe(shownInputs(*form_)), inputs);
        QCOMPARE(captionsOf(*form_), captions);
    }

    // The run holds the thread: an Enter that arrives meanwhile is handled after it has ended,
    // as a second, separate run.
    void enterDuringARunWaitsItsTurn()
    {
        int depth = 0, deepest = 0, runs = 0;
        QObject::connect(barOf(*form_), &QProgressBar::valueChanged, barOf(*form_), [&](int value) {
            if (value == 1) {
                deepest = std::max(deepest, ++depth);
                if (++runs == 1)
                    QCoreApplication::postEvent(
                        windowOf(*form_),
                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            } else if (value == 0) {
                --depth;
            }
        });
        // Clicked from code: a click through the window would let the test library deliver the
        // queued key before returning.
        form_->Button1->Click();
        QCOMPARE(runs, 1);
        QTRY_COMPARE(runs, 2);
        QCOMPARE(deepest, 1);
    }
};

TIRVEL_UI_TEST_MAIN(CalculateTest)
#include "calculate_test.moc"
