/*
 * Tests the limits of what calc::doseGrams accepts, from both sides. Values outside a range must
 * raise std::out_of_range with a message giving the input, its value and the range, while inputs
 * at the ends of their ranges must be accepted and give a plausible result. The messages are
 * written out in full, so a changed range or wording has to be changed here as well.
 */
#include "dose.h"
#include "input_space.h"

#include <QTest>

#include <limits>
#include <stdexcept>

using calc::DoseInputs;

Q_DECLARE_METATYPE(calc::DoseInputs)

// doseGrams is a library function as well as the window's: whatever the window would never
// send is refused by name, before any arithmetic (a strength of 0 would divide by zero).
class InputCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void refusesOutOfRange_data();
    void refusesOutOfRange();
    void acceptsEveryCorner();
};

void InputCheckTest::refusesOutOfRange_data()
{
    QTest::addColumn<DoseInputs>("in");
    QTest::addColumn<QString>("message");

    // Keeps the table to one line per case and converts the message to QString, the type the
    // column was declared with.
    const auto row = [](const char *name, DoseInputs in, const char *message) {
        QTest::newRow(name) << in << QString::fromLatin1(message);
    };
    // The cases sit just outside each end of a range, 3 and 97 for strength, where a check written
    // with the wrong comparison would let them through.
    row("strength 3", {.strength = 3}, "dose input strength is 3, outside its range 4 to 96");
    row("strength 0", {.strength = 0}, "dose input strength is 0, outside its range 4 to 96");
    row("strength 97", {.strength = 97}, "dose input strength is 97, outside its range 4 to 96");
    row("age 14", {.age = 14}, "dose input age is 14, outside its range 15 to 90");
    row("age 91", {.age = 91}, "dose input age is 91, outside its range 15 to 90");
    row("weight 29", {.weight = 29}, "dose input weight is 29, outside its range 30 to 180");
    row("weight 181", {.weight = 181}, "dose input weight is 181, outside its range 30 to 180");
    // The lowest int has no positive counterpart, so a check that negated it would overflow; the
    // message must also print it in full.
    row("weight most negative", {.weight = std::numeric_limits<int>::min()},
        "dose input weight is -2147483648, outside its range 30 to 180");
    row("smoking -1", {.smoking = -1}, "dose input smoking is -1, outside its range 0 to 2");
    row("smoking 3", {.smoking = 3}, "dose input smoking is 3, outside its range 0 to 2");
    row("effect -1", {.effect = -1}, "dose input effect is -1, outside its range 0 to 2");
    row("effect 3", {.effect = 3}, "dose input effect is 3, outside its range 0 to 2");
    row("beer -1", {.beer = -1}, "dose input beer is -1, outside its range 0 to 1");
    row("beer 2", {.beer = 2}, "dose input beer is 2, outside its range 0 to 1");
    row("snack -1", {.snack = -1}, "dose input snack is -1, outside its range 0 to 3");
    row("snack 4", {.snack = 4}, "dose input snack is 4, outside its range 0 to 3");
    row("sex -1", {.sex = -1}, "dose input sex is -1, outside its range 0 to 1");
    row("sex 2", {.sex = 2}, "dose input sex is 2, outside its range 0 to 1");
    row("level -1", {.level = -1}, "dose input level is -1, outside its range 0 to 3");
    row("level 4", {.level = 4}, "dose input level is 4, outside its range 0 to 3");
    row("hangover -1", {.hangover = -1}, "dose input hangover is -1, outside its range 0 to 2");
    row("hangover 3", {.hangover = 3}, "dose input hangover is 3, outside its range 0 to 2");
    row("place -1", {.place = -1}, "dose input place is -1, outside its range 0 to 2");
    row("place 3", {.place = 3}, "dose input place is 3, outside its range 0 to 2");
    row("span -1", {.span = -1}, "dose input span is -1, outside its range 0 to 2");
    row("span 3", {.span = 3}, "dose input span is 3, outside its range 0 to 2");
}

void InputCheckTest::refusesOutOfRange()
{
    QFETCH(DoseInputs, in);
    QFETCH(QString, message);
    try {
        const auto grams = calc::doseGrams(in);
        // Reached only if doseGrams returns. An exception of another type is not caught below and
        // so does not pass for a refusal.
        QFAIL(qPrintable(QStringLiteral("accepted, giving %1").arg(grams)));
    } catch (const std::out_of_range &e) {
        // Comparing the whole text also shows that the right input was blamed.
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

// Every input at one end of its range or the other, 4096 ways: none refused, and each result
// within the bounds the sweep finds over the whole space.
void InputCheckTest::acceptsEveryCorner()
{
    for (unsigned k = 0; k < calc::kCornerCount; ++k) {
        const std::int64_t grams = calc::doseGrams(calc::cornerInputs(k));
        // Both bounds are allowed. DoseTest reaches them with inputs that are not corners,
        // hangover 1 for 24 and age 18 for 17264, so this loop does not ask that either be met.
        if (grams < 24 || grams > 17264) {
            QFAIL(qPrintable(QStringLiteral("corner %1 gives %2").arg(k).arg(grams)));
        }
    }
}

QTEST_APPLESS_MAIN(InputCheckTest)
#include "input_check_test.moc"
