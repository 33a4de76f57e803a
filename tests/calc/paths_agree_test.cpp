/*
 * Runs the dose steps in two arithmetics, x87 long double and 64-bit MPFR, and requires identical
 * doubles from both. It first takes each step alone over the full range of its input, then whole
 * estimates at the corners of the input space and on a million random inputs. The generators have
 * fixed seeds, so every run meets the same values and a failure can be repeated.
 */
#include "dose_arithmetic.h"
#include "mpfr_dose_steps.h"
#include "input_space.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using calc::DoseInputs;

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal; it also accepts two NaNs of the same
// pattern, which == would not.
bool sameBits(double x, double y)
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

// Builds text such as "strength=7 " for each entry of kInputRanges, reading the value through the
// entry's member pointer, so an input added to that table is printed too.
QString describe(const DoseInputs &in)
{
    QString text;
    for (const calc::InputRange &r : calc::kInputRanges) {
        text += QStringLiteral("%1=%2 ").arg(QLatin1String(r.name)).arg(in.*r.field);
    }
    return text;
}

// Running values with every significand pattern, spread over the range the steps meet
// (about 17 to 30 000).
double randomRunningValue(std::mt19937_64 &next)
{
    // One draw serves both parts without overlap: the upper 53 bits make the significand and the
    // lower 11 choose the exponent.
    const std::uint64_t bits = next();
    const auto significand = static_cast<double>(bits >> 11) / 0x1p53; // [0, 1)
    // The remainder runs from 0 to 11, so the exponent runs from 4 to 15; a draw of 0 gives 1 *
    // 2^4 = 16.
    const int exponent = 4 + static_cast<int>((bits & 0x7FF) % 12);    // 2^4 .. 2^15
    return std::ldexp(1 + significand, exponent);
}

} // namespace

// The steps on x87 long double against the same steps on MPFR at 64 bits: that the two
// arithmetics round every operation alike, and that each constant means the same in both.
// Bitwise on the stored doubles.
class PathsAgreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyStep_data();
    void everyStep();
    void corners();
    void millionRandomInputs();
};

// A new step needs an enumerator here, a row in everyStep_data and a case in everyStep.
enum class Step { Effect, Beer, Snack, Sex, Level, Age, Smoking, Hangover, Place, Span, Weight };

void PathsAgreeTest::everyStep_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    // Takes the limits from the input's own range, so the table follows a change of range by
    // itself.
    const auto row = [](const char *name, Step step, int DoseInputs::*input) {
        const calc::InputRange &r = calc::rangeOf(input);
        QTest::newRow(name) << step << r.min << r.max;
    };
    row("1 effect, all strengths", Step::Effect, &DoseInputs::effect);
    row("2 beer", Step::Beer, &DoseInputs::beer);
    row("3 snack", Step::Snack, &DoseInputs::snack);
    row("4 sex", Step::Sex, &DoseInputs::sex);
    row("5 level", Step::Level, &DoseInputs::level);
    row("6 age", Step::Age, &DoseInputs::age);
    row("7 smoking", Step::Smoking, &DoseInputs::smoking);
    row("8 hangover", Step::Hangover, &DoseInputs::hangover);
    row("9 place", Step::Place, &DoseInputs::place);
    row("10 span", Step::Span, &DoseInputs::span);
    row("11 weight", Step::Weight, &DoseInputs::weight);
}

// Each step for each value of its input, on 20 000 running values: every constant and every
// input term meets many significands, which a test of whole runs reaches less evenly.
void PathsAgreeTest::everyStep()
{
    QFETCH(Step, step);
    QFETCH(int, min);
    QFETCH(int, max);

    const calc::DoseSteps<long double> &native = calc::nativeDoseSteps();
    const calc::DoseSteps<calc::Mpfr64> &mpfr = calc::mpfrDoseSteps();
    std::mt19937_64 next(0x7157E95);

    for (int v = min; v <= max; ++v) {
        // Effect starts from the strength and not from a running value, so it can be tried
        // exhaustively: 3 effects by 93 strengths, 279 pairs.
        if (step == Step::Effect) {
            const calc::InputRange &strengths = calc::rangeOf(&DoseInputs::strength);
            for (int strength = strengths.min; strength <= strengths.max; ++strength) {
                const double n = native.effect(v, strength), m = mpfr.effect(v, strength);
                if (!sameBits(n, m)) {
                    QFAIL(qPrintable(QStringLiteral("effect %1 strength %2: native %3, MPFR %4")
                                         .arg(v)
                                         .arg(strength)
                                         .arg(n, 0, 'g', 17)
                                         .arg(m, 0, 'g', 17)));
                }
            }
            continue;
        }
        for (int i = 0; i < 20000; ++i) {
            const double a = randomRunningValue(next);
            // Both start at 0, so a step without a case below would compare equal and pass
            // unnoticed.
            double n = 0, m = 0;
            switch (step) {
            // Handled before this loop; the case is here so that the switch names every
            // enumerator.
            case Step::Effect:
                break;
            case Step::Beer:
                n = native.beer(a, v), m = mpfr.beer(a, v);
                break;
            case Step::Snack:
                n = native.snack(a, v), m = mpfr.snack(a, v);
                break;
            case Step::Sex:
                n = native.sex(a, v), m = mpfr.sex(a, v);
                break;
            case Step::Level:
                n = native.level(a, v), m = mpfr.level(a, v);
                break;
            case Step::Age:
                n = native.age(a, v), m = mpfr.age(a, v);
                break;
            case Step::Smoking:
                n = native.smoking(a, v), m = mpfr.smoking(a, v);
                break;
            case Step::Hangover:
                n = native.hangover(a, v), m = mpfr.hangover(a, v);
                break;
            case Step::Place:
                n = native.place(a, v), m = mpfr.place(a, v);
                break;
            case Step::Span:
                n = native.span(a, v), m = mpfr.span(a, v);
                break;
            case Step::Weight:
                n = native.weight(a, v), m = mpfr.weight(a, v);
                break;
            }
            if (!sameBits(n, m)) {
                // Printed with 17 digits, a can be typed back in as exactly the same double.
                QFAIL(qPrintable(QStringLiteral("input %1, a = %2: native %3, MPFR %4")
                                     .arg(v)
                                     .arg(a, 0, 'g', 17)
                                     .arg(n, 0, 'g', 17)
                                     .arg(m, 0, 'g', 17)));
            }
        }
    }
}

void PathsAgreeTest::corners()
{
    const calc::DoseSteps<long double> &native = calc::nativeDoseSteps();
    const calc::DoseSteps<calc::Mpfr64> &mpfr = calc::mpfrDoseSteps();
    for (unsigned k = 0; k < calc::kCornerCount; ++k) {
        const DoseInputs in = calc::cornerInputs(k);
        // Only the final doubles are compared here; everyStep is the test that shows which step
        // differs.
        const double n = native.estimate(in), m = mpfr.estimate(in);
        if (!sameBits(n, m)) {
            QFAIL(qPrintable(QStringLiteral("%1: native %2, MPFR %3")
                                 .arg(describe(in))
                                 .arg(n, 0, 'g', 17)
                                 .arg(m, 0, 'g', 17)));
        }
    }
}

void PathsAgreeTest::millionRandomInputs()
{
    const calc::DoseSteps<long double> &native = calc::nativeDoseSteps();
    const calc::DoseSteps<calc::Mpfr64> &mpfr = calc::mpfrDoseSteps();
    std::mt19937_64 next(20240611);
    int halves = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const DoseInputs in = calc::randomInputs(next);
        const double n = native.estimate(in), m = mpfr.estimate(in);
        if (!sameBits(n, m)) {
            QFAIL(qPrintable(QStringLiteral("input %1 (%2): native %3, MPFR %4")
                                 .arg(i)
                                 .arg(describe(in))
                                 .arg(n, 0, 'g', 17)
                                 .arg(m, 0, 'g', 17)));
        }
        // The subtraction is exact for values of this size, so only true halves count: 688.5 - 688
        // is 0.5, while the next double up gives slightly more.
        halves += m - std::floor(m) == 0.5;
    }
    // Exact halves are where a wrong rounding shows first; the sample must hold some for its
    // agreement to say anything about them.
    QVERIFY2(halves > 0, "no exact half among the sample");
}

QTEST_APPLESS_MAIN(PathsAgreeTest)
#include "paths_agree_test.moc"
