#include "input_space.h"
#include "mpfr_steps.h"
#include "native_steps.h"
#include "step_order.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using calc::DoseInputs;

namespace {

bool sameBits(double x, double y)
{
    return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}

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
    const std::uint64_t bits = next();
    const auto significand = static_cast<double>(bits >> 11) / 0x1p53; // [0, 1)
    const int exponent = 4 + static_cast<int>((bits & 0x7FF) % 12);    // 2^4 .. 2^15
    return std::ldexp(1 + significand, exponent);
}

} // namespace

// The native long double path against the MPFR path, which follows every step operation by
// operation: each native step function, the tables the compiler worked out, and the shortcut
// doseGrams takes (NativeSteps::estimate). Bitwise on the stored doubles.
class PathsAgreeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyStepAndTableEntry_data();
    void everyStepAndTableEntry();
    void stepsOneToFiveTable();
    void corners();
    void millionRandomInputs();
};

enum class Step { Effect, Beer, Snack, Sex, Level, Age, Smoking, Hangover, Place, Span, Weight };

void PathsAgreeTest::everyStepAndTableEntry_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("1 effect, all strengths") << Step::Effect << 0 << 2;
    QTest::newRow("2 beer") << Step::Beer << 0 << 1;
    QTest::newRow("3 snack") << Step::Snack << 0 << 3;
    QTest::newRow("4 sex") << Step::Sex << 0 << 1;
    QTest::newRow("5 level") << Step::Level << 0 << 3;
    QTest::newRow("6 age") << Step::Age << 15 << 90;
    QTest::newRow("7 smoking") << Step::Smoking << 0 << 2;
    QTest::newRow("8 hangover") << Step::Hangover << 0 << 2;
    QTest::newRow("9 place") << Step::Place << 0 << 2;
    QTest::newRow("10 span") << Step::Span << 0 << 2;
    QTest::newRow("11 weight") << Step::Weight << 30 << 180;
}

// Each step for each value of its input, on 20 000 running values: every table entry and every
// constant meets many significands, which a test of whole runs reaches less evenly.
void PathsAgreeTest::everyStepAndTableEntry()
{
    QFETCH(Step, step);
    QFETCH(int, min);
    QFETCH(int, max);

    const calc::NativeSteps native;
    calc::MpfrSteps &mpfr = calc::threadMpfrSteps();
    std::mt19937_64 next(0x7157E95);

    for (int v = min; v <= max; ++v) {
        if (step == Step::Effect) {
            for (int strength = 4; strength <= 96; ++strength) {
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
            double n = 0, m = 0;
            switch (step) {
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
                QFAIL(qPrintable(QStringLiteral("input %1, a = %2: native %3, MPFR %4")
                                     .arg(v)
                                     .arg(a, 0, 'g', 17)
                                     .arg(n, 0, 'g', 17)
                                     .arg(m, 0, 'g', 17)));
            }
        }
    }
}

// kThroughLevel holds the result of steps 1 to 5 for each of their 17 856 input combinations.
void PathsAgreeTest::stepsOneToFiveTable()
{
    calc::MpfrSteps &mpfr = calc::threadMpfrSteps();
    for (int effect = 0; effect < 3; ++effect) {
        for (int strength = 4; strength <= 96; ++strength) {
            for (int beer = 0; beer < 2; ++beer) {
                for (int snack = 0; snack < 4; ++snack) {
                    for (int sex = 0; sex < 2; ++sex) {
                        for (int level = 0; level < 4; ++level) {
                            double m = mpfr.effect(effect, strength);
                            m = mpfr.level(mpfr.sex(mpfr.snack(mpfr.beer(m, beer), snack), sex),
                                           level);
                            const double n = calc::native_detail::kThroughLevel
                                [calc::native_detail::throughLevelIndex(effect, strength, beer,
                                                                        snack, sex, level)];
                            if (!sameBits(n, m)) {
                                QFAIL(qPrintable(
                                    QStringLiteral("effect %1 strength %2 beer %3 snack %4 sex "
                                                   "%5 level %6: native %7, MPFR %8")
                                        .arg(effect)
                                        .arg(strength)
                                        .arg(beer)
                                        .arg(snack)
                                        .arg(sex)
                                        .arg(level)
                                        .arg(n, 0, 'g', 17)
                                        .arg(m, 0, 'g', 17)));
                            }
                        }
                    }
                }
            }
        }
    }
}

void PathsAgreeTest::corners()
{
    const calc::NativeSteps native;
    calc::MpfrSteps &mpfr = calc::threadMpfrSteps();
    for (unsigned k = 0; k < calc::kCornerCount; ++k) {
        const DoseInputs in = calc::cornerInputs(k);
        const double m = calc::runSteps(mpfr, in);
        const double stepwise = calc::runSteps(native, in), estimate = native.estimate(in);
        if (!sameBits(stepwise, m) || !sameBits(estimate, m)) {
            QFAIL(qPrintable(QStringLiteral("%1: native %2 step by step, %3 by estimate; MPFR %4")
                                 .arg(describe(in))
                                 .arg(stepwise, 0, 'g', 17)
                                 .arg(estimate, 0, 'g', 17)
                                 .arg(m, 0, 'g', 17)));
        }
    }
}

void PathsAgreeTest::millionRandomInputs()
{
    const calc::NativeSteps native;
    calc::MpfrSteps &mpfr = calc::threadMpfrSteps();
    std::mt19937_64 next(20240611);
    int halves = 0;
    for (int i = 0; i < 1'000'000; ++i) {
        const DoseInputs in = calc::randomInputs(next);
        const double m = calc::runSteps(mpfr, in);
        const double stepwise = calc::runSteps(native, in), estimate = native.estimate(in);
        if (!sameBits(stepwise, m) || !sameBits(estimate, m)) {
            QFAIL(qPrintable(
                QStringLiteral("input %1 (%2): native %3 step by step, %4 by estimate; MPFR %5")
                    .arg(i)
                    .arg(describe(in))
                    .arg(stepwise, 0, 'g', 17)
                    .arg(estimate, 0, 'g', 17)
                    .arg(m, 0, 'g', 17)));
        }
        halves += m - std::floor(m) == 0.5;
    }
    // Exact halves are where a wrong rounding shows first; the sample must hold some for its
    // agreement to say anything about them.
    QVERIFY2(halves > 0, "no exact half among the sample");
}

QTEST_APPLESS_MAIN(PathsAgreeTest)
#include "paths_agree_test.moc"
