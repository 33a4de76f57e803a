/*
 * Moves three sliders by key, click, wheel and drag, and compares the caption above each one with
 * the text expected for its new position. A data row names a slider and a move; apply() turns the
 * move into input, and the helpers above the class find the widgets and build the expected text.
 * Positions set from code must leave the captions alone, so tests use that to prepare a starting
 * point and then make one user move. The expectations count on the form starting at 40, 20 and 70,
 * the values in kStored.
 */
#include "UiFixture.h"

#include "controls/TLabel.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <set>

namespace {
// The values index the arrays in barOf() and labelOf(), kStored and the list from captionsOf(), so
// the order here must match the order in each of them.
enum class Slider { Strength, Age, Weight };

// What a user can do to a slider without typing a value.
enum class Move {
    Right,
    Left,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    ClickAfterThumb,
    ClickBeforeThumbOnTicks,
    WheelUp,
    WheelDown
};

// The captions before any user movement, indexed by Slider. The three spaces before the number are
// part of the text compared.
const QString kStored[] = {QStringLiteral("Крепость напитка   40°"),
                           QStringLiteral("Ваш возраст   20 лет"),
                           QStringLiteral("Ваш вес   70 кг.")};

TTrackBar *barOf(const TTirvel2 &form, Slider slider)
{
    TTrackBar *bars[] = {form.TrackBar1, form.TrackBar2, form.TrackBar3};
    return bars[int(slider)];
}

TLabel *labelOf(const TTirvel2 &form, Slider slider)
{
    // Label7 belongs to the age and Label6 to the weight, so the label numbers do not rise with
    // the slider numbers.
    TLabel *labels[] = {form.Label1, form.Label7, form.Label6};
    return labels[int(slider)];
}

QSlider *sliderOf(const TTirvel2 &form, Slider slider)
{
    // The cast is unchecked: it relies on the track bar's widget being a QSlider.
    return static_cast<QSlider *>(barOf(form, slider)->Widget());
}

QStringList captionsOf(const TTirvel2 &form)
{
    // Same order as kStored, so a test can compare the whole list at once and notice a change in a
    // caption it did not mean to touch.
    return {form.Label1->Caption(), form.Label7->Caption(), form.Label6->Caption()};
}

// The ages the word takes its singular and its "after 2, 3, 4" form for, listed rather than
// derived so the check does not share the rule it checks.
const std::set<int> kSingularAges = {21, 31, 41, 51, 61, 71, 81};
// Neither set holds 11 to 14, because the slider starts at 15. Ages in no set, such as 20, 25 or
// 85 to 90, get the third form.
const std::set<int> kFewAges = {22, 23, 24, 32, 33, 34, 42, 43, 44, 52, 53,
                                54, 62, 63, 64, 72, 73, 74, 82, 83, 84};

QString ageCaption(int age)
{
    // 21 is in the first set and gives "год", 22 is in the second and gives "года", 25 is in
    // neither and gives "лет".
    const QString word = kSingularAges.count(age) ? QStringLiteral("год")
                         : kFewAges.count(age)    ? QStringLiteral("года")
                                                  : QStringLiteral("лет");
    return QStringLiteral("Ваш возраст   %1 %2").arg(age).arg(word);
}

// Builds the expected text from a position, for tests whose positions are not known in advance,
// such as the drag.
QString captionAt(Slider slider, int position)
{
    switch (slider) {
    case Slider::Strength:
        return QStringLiteral("Крепость напитка   %1°").arg(position);
    case Slider::Age:
        return ageCaption(position);
    case Slider::Weight:
        return QStringLiteral("Ваш вес   %1 кг.").arg(position);
    }
    // Reached only for a value outside the enum; the empty string then matches no real caption.
    return {};
}

// A point of the slider in its window's coordinates, for input sent through the window.
QPoint inWindow(const TTirvel2 &form, QWidget *widget, QPoint point)
{
    return widget->mapTo(form.Window(), point);
}

// Sends the event straight to the slider, not through the window as the keys and clicks go.
// sendEvent() returns after the event is handled, so the caption can be read at once.
void wheel(QSlider *slider, int notches)
{
    const QPointF at = slider->rect().center();
    // Qt counts the wheel in eighths of a degree, and 120 is one notch of 15 degrees. A positive
    // count turns the wheel up, so -1 gives -120 and lowers the position.
    QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &event);
}

void apply(TTirvel2 &form, Slider which, Move move)
{
    QSlider *slider = sliderOf(form, which);
    // Key presses go to whichever control has the focus, so this must come before the switch. The
    // focus stays on the slider afterwards, which lets tests follow apply() with plain pressKey()
    // calls.
    slider->setFocus();
    switch (move) {
    case Move::Right:
        return pressKey(form, Qt::Key_Right);
    case Move::Left:
        return pressKey(form, Qt::Key_Left);
    case Move::Up:
        return pressKey(form, Qt::Key_Up);
    case Move::Down:
        return pressKey(form, Qt::Key_Down);
    case Move::PageUp:
        return pressKey(form, Qt::Key_PageUp);
    case Move::PageDown:
        return pressKey(form, Qt::Key_PageDown);
    case Move::Home:
        return pressKey(form, Qt::Key_Home);
    case Move::End:
        return pressKey(form, Qt::Key_End);
    case Move::ClickAfterThumb:
        // In the channel's own rows, right of the thumb.
        return clickInWindow(form, slider, QPoint(slider->width() - 3, 2));
    case Move::ClickBeforeThumbOnTicks:
        // Below the channel, among the ticks, left of the thumb.
        return clickInWindow(form, slider, QPoint(2, slider->height() - 3));
    case Move::WheelUp:
        return wheel(slider, 1);
    case Move::WheelDown:
        return wheel(slider, -1);
    }
}
} // namespace

// Lets QTest store the enum in a data column and QFETCH read it back. The macro has to stand at
// global scope, hence after the namespace closes.
Q_DECLARE_METATYPE(Slider)
Q_DECLARE_METATYPE(Move)

// The captions over the sliders follow what the user does to the sliders, and nothing else.
class CaptionsTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Rows start from 40, 20 and 70. An arrow key moves by 1; a page key, a click beside the thumb
    // or a wheel notch moves by 2; Home and End go to the limits, which are 4 and 96, 15 and 90,
    // 30 and 180.
    void followsEveryUserMovement_data()
    {
        QTest::addColumn<Slider>("slider");
        QTest::addColumn<Move>("move");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char *name, Slider slider, Move move, const char *caption) {
            // The caption literals hold Cyrillic letters and the degree sign, so they are decoded
            // explicitly as UTF-8.
            QTest::newRow(name) << slider << move << QString::fromUtf8(caption);
        };
        row("strength, Right", Slider::Strength, Move::Right, "Крепость напитка   41°");
        row("strength, Left", Slider::Strength, Move::Left, "Крепость напитка   39°");
        row("strength, Up", Slider::Strength, Move::Up, "Крепость напитка   41°");
        row("strength, Down", Slider::Strength, Move::Down, "Крепость напитка   39°");
        row("strength, Page Up", Slider::Strength, Move::PageUp, "Крепость напитка   42°");
        row("strength, Page Down", Slider::Strength, Move::PageDown, "Крепость напитка   38°");
        row("strength, Home: one digit", Slider::Strength, Move::Home, "Крепость напитка   4°");
        row("strength, End", Slider::Strength, Move::End, "Крепость напитка   96°");
        row("strength, click in the channel", Slider::Strength, Move::ClickAfterThumb,
            "Крепость напитка   42°");
        row("strength, click on the ticks", Slider::Strength, Move::ClickBeforeThumbOnTicks,
            "Крепость напитка   38°");
        row("strength, wheel up", Slider::Strength, Move::WheelUp, "Крепость напитка   42°");
        row("age, Right", Slider::Age, Move::Right, "Ваш возраст   21 год");
        row("age, Page Up", Slider::Age, Move::PageUp, "Ваш возраст   22 года");
        row("age, Down", Slider::Age, Move::Down, "Ваш возраст   19 лет");
        row("age, Home", Slider::Age, Move::Home, "Ваш возраст   15 лет");
        row("age, End", Slider::Age, Move::End, "Ваш возраст   90 лет");
        row("age, click on the ticks", Slider::Age, Move::ClickBeforeThumbOnTicks,
            "Ваш возраст   18 лет");
        row("age, wheel down", Slider::Age, Move::WheelDown, "Ваш возраст   18 лет");
        row("weight, Right", Slider::Weight, Move::Right, "Ваш вес   71 кг.");
        row("weight, Page Down", Slider::Weight, Move::PageDown, "Ваш вес   68 кг.");
        row("weight, Home", Slider::Weight, Move::Home, "Ваш вес   30 кг.");
        row("weight, End: three digits", Slider::Weight, Move::End, "Ваш вес   180 кг.");
        row("weight, click in the channel", Slider::Weight, Move::ClickAfterThumb,
            "Ваш вес   72 кг.");
        row("weight, wheel up", Slider::Weight, Move::WheelUp, "Ваш вес   72 кг.");
    }

    // Only the moved slider's caption changes, and its label takes the new text's size from the
    // same corner.
    void followsEveryUserMovement()
    {
        QFETCH(Slider, slider);
        QFETCH(Move, move);
        QFETCH(QString, caption);
        QWidget *label = labelOf(*form_, slider)->Widget();
        // Read before the move, because the check below needs the place the label had with its old
        // text.
        const QPoint corner = label->pos();
        apply(*form_, slider, move);
        // Starts from the three stored captions and replaces just the moved slider's, so a caption
        // that changes over another slider fails the comparison too.
        QStringList expected(std::begin(kStored), std::end(kStored));
        expected[int(slider)] = caption;
        QCOMPARE(captionsOf(*form_), expected);
        QCOMPARE(label->pos(), corner);
        // The size hint is computed from the current text, so equality shows that the label was
        // resized after its caption changed.
        QCOMPARE(label->size(), label->sizeHint());
    }

    // While the thumb is dragged the caption shows each position the thumb passes, not only the
    // one it is let go at.
    void dragShowsEveryPosition_data()
    {
        QTest::addColumn<Slider>("slider");
        // Distance in pixels from the grip; a negative one drags to the left.
        QTest::addColumn<int>("distance");
        QTest::newRow("strength, to the right") << Slider::Strength << 60;
        QTest::newRow("age, to the right") << Slider::Age << 80;
        QTest::newRow("weight, to the left") << Slider::Weight << -40;
    }

    // Presses on the thumb, moves one pixel at a time and checks the caption after each move, then
    // checks it once more after the release.
    void dragShowsEveryPosition()
    {
        QFETCH(Slider, slider);
        QFETCH(int, distance);
        QSlider *widget = sliderOf(*form_, slider);
        QWindow *window = form_->Window()->windowHandle();
        // Taken once before the press. The thumb moves during the drag, so the later points are
        // offsets from this fixed one.
        const QPoint grip = thumbOf(widget).center();
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(*form_, widget, grip));
        std::set<int> seen;
        const int step = distance > 0 ? 1 : -1;
        // The end condition includes the last pixel: a distance of -40 runs dx from -1 to -40 and
        // stops at -41, and 60 runs from 1 to 60.
        for (int dx = step; dx != distance + step; dx += step) {
            QTest::mouseMove(window, inWindow(*form_, widget, grip + QPoint(dx, 0)));
            // sliderPosition() is where the thumb is during the drag, while value() may follow
            // later if the slider does not track; the caption has to match the thumb.
            QCOMPARE(labelOf(*form_, slider)->Caption(),
                     captionAt(slider, widget->sliderPosition()));
            seen.insert(widget->sliderPosition());
        }
        // Released at the point of the last move, so the release itself adds no movement.
        QTest::mouseRelease(window, Qt::LeftButton, {},
                            inWindow(*form_, widget, grip + QPoint(distance, 0)));
        // About one position per 2 px on these sliders; a caption updated only on release
        // would have failed above.
        QVERIFY2(int(seen.size()) > std::abs(distance) / 4,
                 qPrintable(QStringLiteral("%1 positions seen").arg(seen.size())));
        QCOMPARE(labelOf(*form_, slider)->Caption(), captionAt(slider, widget->value()));
    }

    // The ages sit at the slider's two limits and on both sides of the points where the word
    // changes, such as 20 and 21, or 24 and 25.
    void yearWord_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("caption");
        const auto row = [](int age, const char *caption) {
            QTest::addRow("%d", age) << age << QString::fromUtf8(caption);
        };
        row(15, "Ваш возраст   15 лет");
        row(20, "Ваш возраст   20 лет");
        row(21, "Ваш возраст   21 год");
        row(22, "Ваш возраст   22 года");
        row(24, "Ваш возраст   24 года");
        row(25, "Ваш возраст   25 лет");
        row(30, "Ваш возраст   30 лет");
        row(31, "Ваш возраст   31 год");
        row(44, "Ваш возраст   44 года");
        row(90, "Ваш возраст   90 лет");
    }

    // Each age is reached by one key from its neighbour; the neighbour is set from code, which
    // itself shows nothing.
    void yearWord()
    {
        QFETCH(int, age);
        QFETCH(QString, caption);
        // The lowest age has no neighbour below, so 15 is reached from 16 with Left. The others
        // come from below: 21 is set to 20 and then moved with Right.
        const bool fromAbove = age == form_->TrackBar2->Min();
        form_->TrackBar2->SetPosition(fromAbove ? age + 1 : age - 1);
        // The caption must still be the stored one here, which shows that the text checked at the
        // end came from the key press.
        QCOMPARE(form_->Label7->Caption(), kStored[int(Slider::Age)]);
        apply(*form_, Slider::Age, fromAbove ? Move::Left : Move::Right);
        // Checked before the caption, so a wrong step is reported as such and not as a wrong word.
        QCOMPARE(form_->TrackBar2->Position(), age);
        QCOMPARE(form_->Label7->Caption(), caption);
    }

    // Home goes to 15, then 75 presses of Right visit each age up to 90. Each step starts from the
    // caption of the one before, unlike yearWord(), which sets its starting point from code.
    void yearWordOverTheWholeRange()
    {
        apply(*form_, Slider::Age, Move::Home);
        QCOMPARE(form_->Label7->Caption(), ageCaption(15));
        for (int age = 16; age <= 90; ++age) {
            pressKey(*form_, Qt::Key_Right);
            QCOMPARE(form_->Label7->Caption(), ageCaption(age));
        }
        pressKey(*form_, Qt::Key_Right); // at the end: nothing moves, the caption stays
        QCOMPARE(form_->Label7->Caption(), ageCaption(90));
    }

    // Label1's band is the label itself, so it must shrink and grow with the digits. Digits share
    // one advance in the caption face, so both two-digit ends take the stored width.
    void strengthBandFitsItsDigits()
    {
        QWidget *label = form_->Label1->Widget();
        // The width at the stored 40°, measured before anything moves.
        const int twoDigits = label->width();
        const QRgb band = label->palette().color(QPalette::Window).rgb();
        apply(*form_, Slider::Strength, Move::Home);
        QCOMPARE(form_->Label1->Caption(), QStringLiteral("Крепость напитка   4°"));
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() < twoDigits);
        const QImage narrow = label->grab().toImage();
        // The top right pixel must have the band's colour, so the band reaches the edge of the
        // narrowed label. The index uses the image's own width, which can differ from the label's
        // on a scaled screen.
        QCOMPARE(narrow.pixel(narrow.width() - 1, 0), band);
        // The slider still has the focus from apply(), so the key alone is enough. This goes from
        // one digit straight to two, 4 to 96.
        pressKey(*form_, Qt::Key_End);
        QCOMPARE(form_->Label1->Caption(), QStringLiteral("Крепость напитка   96°"));
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->width(), twoDigits);
    }

    void weightWidensAtThreeDigitsAndNarrowsBack()
    {
        QWidget *label = form_->Label6->Widget();
        // Setting 98 from code leaves the caption at 70, so the Right that follows is needed to
        // show 99 and give a two-digit width to measure.
        form_->TrackBar3->SetPosition(98);
        apply(*form_, Slider::Weight, Move::Right);
        QCOMPARE(form_->Label6->Caption(), QStringLiteral("Ваш вес   99 кг."));
        const QSize twoDigits = label->size();
        pressKey(*form_, Qt::Key_Right);
        QCOMPARE(form_->Label6->Caption(), QStringLiteral("Ваш вес   100 кг."));
        // Going from 99 to 100 adds a digit, so the label must be wider than before and not merely
        // refreshed.
        QVERIFY(label->width() > twoDigits.width());
        QCOMPARE(label->size(), label->sizeHint());
        pressKey(*form_, Qt::Key_Left);
        QCOMPARE(form_->Label6->Caption(), QStringLiteral("Ваш вес   99 кг."));
        // Back at 99 the whole size must match; a label that could only grow would fail here.
        QCOMPARE(label->size(), twoDigits);
    }

    // Each pair cancels out, also across kinds of input: 40 to 41 and back, 20 to 18 and back, 70
    // to 72 by a click and back by the wheel.
    void awayAndBackShowsTheStoredCaption_data()
    {
        QTest::addColumn<Slider>("slider");
        QTest::addColumn<Move>("away");
        QTest::addColumn<Move>("back");
        QTest::newRow("strength, Right and Left") << Slider::Strength << Move::Right << Move::Left;
        QTest::newRow("age, Page Down and Page Up")
            << Slider::Age << Move::PageDown << Move::PageUp;
        QTest::newRow("weight, click and wheel")
            << Slider::Weight << Move::ClickAfterThumb << Move::WheelDown;
    }

    void awayAndBackShowsTheStoredCaption()
    {
        QFETCH(Slider, slider);
        QFETCH(Move, away);
        QFETCH(Move, back);
        QWidget *label = labelOf(*form_, slider)->Widget();
        const QSize stored = label->size();
        apply(*form_, slider, away);
        // Without this check, a slider that ignored both moves would pass, since its caption would
        // never have left the stored text.
        QVERIFY(labelOf(*form_, slider)->Caption() != kStored[int(slider)]);
        apply(*form_, slider, back);
        QCOMPARE(labelOf(*form_, slider)->Caption(), kStored[int(slider)]);
        QCOMPARE(label->size(), stored);
    }

    void positionSetFromCodeShowsNothing()
    {
        const QList<QSize> sizes = {form_->Label1->Widget()->size(),
                                    form_->Label7->Widget()->size(),
                                    form_->Label6->Widget()->size()};
        // The positions are chosen so that an update would show: 5 has one digit fewer than 40, 21
        // takes another word than 20, and 180 has one digit more than 70.
        form_->TrackBar1->SetPosition(5);
        form_->TrackBar2->SetPosition(21);
        form_->TrackBar3->SetPosition(180);
        // The position 180 lies inside the new range and so is kept. A change of range alone must
        // not touch the caption either.
        form_->TrackBar3->SetRange(100, 180);
        QCOMPARE(form_->TrackBar3->Position(), 180);
        QCOMPARE(captionsOf(*form_), QStringList(std::begin(kStored), std::end(kStored)));
        const QList<QSize> after = {form_->Label1->Widget()->size(),
                                    form_->Label7->Widget()->size(),
                                    form_->Label6->Widget()->size()};
        QCOMPARE(after, sizes);
    }

    // Once the sliders have moved, choosing an option and running the calculation leave what
    // they show alone.
    void otherInputsLeaveCaptionsAlone()
    {
        // The sliders are moved first so that the captions differ from kStored; otherwise
        // resetting them to the stored text would go unnoticed.
        apply(*form_, Slider::Strength, Move::End);
        apply(*form_, Slider::Age, Move::Right);
        apply(*form_, Slider::Weight, Move::Home);
        const QStringList moved = captionsOf(*form_);
        QCOMPARE(moved, QStringList({QStringLiteral("Крепость напитка   96°"),
                                     QStringLiteral("Ваш возраст   21 год"),
                                     QStringLiteral("Ваш вес   30 кг.")}));
        clickOption(*form_, form_->RadioGroup4->Button(3));
        // Confirms that the click selected the option, so the unchanged captions below are not the
        // result of a click that missed.
        QCOMPARE(form_->RadioGroup4->ItemIndex(), 3);
        QCOMPARE(captionsOf(*form_), moved);
        // Created after the slider moves and the click, so it counts just the run started by
        // Return.
        const CalculationCounter counter(*form_);
        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(counter.runs(), 1);
        QCOMPARE(captionsOf(*form_), moved);
    }
};

TIRVEL_UI_TEST_MAIN(CaptionsTest)
#include "captions_test.moc"
