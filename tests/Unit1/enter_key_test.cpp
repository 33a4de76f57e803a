/*
 * Sends Return, keypad Enter, modified Enter, Escape and other characters to the form and counts
 * how often the calculation runs. Most tests put the focus on a control, create a
 * CalculationCounter and then press keys through the window, so the count covers the keys alone.
 * Two tests call FormKeyPress directly to check how it treats single characters. Label3 serves as
 * a second sign, since it holds a placeholder until a result is shown.
 */
#include "UiFixture.h"

#include "controls/TButton.h"
#include "controls/TLabel.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>

namespace {
// Turns a name from a data row into the widget to focus. A name that is neither Button1 nor a
// TrackBar must contain a slash, because both parts are used below without a check.
QWidget *focusTarget(const TTirvel2 &form, const QString &name)
{
    if (name == QLatin1String("Button1"))
        return form.Button1->Widget();
    if (name.startsWith(QLatin1String("TrackBar")))
        return form.Client()->findChild<QWidget *>(name);
    // "RadioGroupN/i": option i of group N, selected or not.
    const QStringList parts = name.split(QLatin1Char('/'));
    auto *group = form.Client()->findChild<QWidget *>(parts[0]);
    // The index counts from 0 in the order of the group's child buttons: "RadioGroup1/2" is the
    // third option of RadioGroup1.
    return group->findChildren<QRadioButton *>().at(parts[1].toInt());
}
} // namespace

// Enter clicks the default button once wherever the focus is; nothing else does.
class EnterKeyTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // Eight targets with two keys each give 16 rows. The key is stored as an int, so the enum
    // values are cast.
    void enterRunsCalculationOnce_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        const char *targets[] = {"RadioGroup1/2", "RadioGroup2/0", "RadioGroup4/1", "RadioGroup9/0",
                                 "RadioGroup6/3", "TrackBar1",     "TrackBar3",     "Button1"};
        for (const char *target : targets) {
            QTest::addRow("%s, Return", target)
                << QString::fromLatin1(target) << int(Qt::Key_Return);
            QTest::addRow("%s, keypad Enter", target)
                << QString::fromLatin1(target) << int(Qt::Key_Enter);
        }
    }

    void enterRunsCalculationOnce()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        // Focus is set before the counter exists, so anything that focusing sets off is not
        // counted.
        focusTarget(*form_, focus)->setFocus();
        const CalculationCounter counter(*form_);
        // Qt reports the keypad's Enter with KeypadModifier set. It must still count as a plain
        // Enter, unlike Shift, Ctrl and Alt in the next test.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        pressKey(*form_, key, modifiers);
        // Exactly one run: 0 would mean the key was lost, 2 that both the focused control and the
        // window acted on it.
        QCOMPARE(counter.runs(), 1);
        // A degree sign at the end shows that the result reached the label; the placeholder has
        // none.
        QVERIFY(form_->Label3->Caption().endsWith(QStringLiteral("°")));
    }

    void modifiedEnterDoesNothing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifier");
        const std::pair<const char *, Qt::KeyboardModifier> modifiers[] = {
            {"Shift", Qt::ShiftModifier}, {"Ctrl", Qt::ControlModifier}, {"Alt", Qt::AltModifier}};
        // Three targets with three modifiers give nine rows: an option, a slider and the button
        // itself, which must not click on a modified Enter even while focused.
        for (const char *target : {"RadioGroup1/2", "TrackBar2", "Button1"})
            for (const auto &[name, modifier] : modifiers) {
                const QByteArray tag = QByteArray(name) + "+Enter on " + target;
                QTest::newRow(tag.constData()) << QString::fromLatin1(target) << int(modifier);
            }
    }

    void modifiedEnterDoesNothing()
    {
        QFETCH(QString, focus);
        QFETCH(int, modifier);
        focusTarget(*form_, focus)->setFocus();
        const CalculationCounter counter(*form_);
        pressKey(*form_, Qt::Key_Return, Qt::KeyboardModifiers(modifier));
        // The keypad key keeps its own modifier next to the tested one, as in a real key press.
        // Both presses share one counter, so neither may calculate.
        pressKey(*form_, Qt::Key_Enter, Qt::KeyboardModifiers(modifier) | Qt::KeypadModifier);
        QCOMPARE(counter.runs(), 0);
        QCOMPARE(form_->Label3->Caption(), QStringLiteral("ПОКА НЕ ИЗВЕСТНО"));
    }

    void escapeDoesNothing()
    {
        const CalculationCounter counter(*form_);
        // Remembered so the last check can tell whether Escape moved the focus; the window must
        // stay open as well.
        QWidget *focus = QApplication::focusWidget();
        pressKey(*form_, Qt::Key_Escape);
        QCOMPARE(counter.runs(), 0);
        QVERIFY(form_->Window()->isVisible());
        QCOMPARE(QApplication::focusWidget(), focus);
    }

    void keyPressOfCarriageReturnCalculates()
    {
        const CalculationCounter counter(*form_);
        QChar key(13);
        // Calls the handler directly, without any key event, so the default button plays no part
        // in this run.
        form_->FormKeyPress(form_.get(), key);
        QCOMPARE(counter.runs(), 1);
        // The handler must leave the character as it was, not clear it to mark it as handled.
        QCOMPARE(key, QChar(13));
    }

    void keyPressOfOtherCharactersIsIgnored_data()
    {
        QTest::addColumn<QChar>("key");
        QTest::newRow("letter") << QChar(u'a');
        QTest::newRow("Cyrillic letter") << QChar(u'ж');
        // Code 10 also stands for a line end, but just 13 starts the calculation.
        QTest::newRow("line feed") << QChar(10);
        QTest::newRow("space") << QChar(u' ');
    }

    void keyPressOfOtherCharactersIsIgnored()
    {
        QFETCH(QChar, key);
        const CalculationCounter counter(*form_);
        // A separate copy is handed over, so the fetched key stays available for the comparison
        // afterwards.
        QChar typed = key;
        form_->FormKeyPress(form_.get(), typed);
        QCOMPARE(counter.runs(), 0);
        QCOMPARE(typed, key);
    }

    // With no control focused the window itself gets the key; a plain character goes to
    // FormKeyPress, which leaves it alone, and Enter still clicks the default button once.
    void keysSentToTheWindowItself()
    {
        // Needs a control to have the focus at this point, since the pointer is used directly.
        QApplication::focusWidget()->clearFocus();
        const CalculationCounter counter(*form_);
        pressKey(*form_, Qt::Key_A);
        QCOMPARE(counter.runs(), 0);
        // The counter is the same as for the letter, so a total of 1 belongs to Return alone.
        pressKey(*form_, Qt::Key_Return);
        QCOMPARE(counter.runs(), 1);
    }
};

TIRVEL_UI_TEST_MAIN(EnterKeyTest)
#include "enter_key_test.moc"
