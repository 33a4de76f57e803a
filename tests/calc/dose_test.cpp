#include "dose.h"
#include "dose_arithmetic.h"
#include "dose_steps.h"
#include "mpfr_number.h"
#include "nearest_whole.h"

#include <QTest>

#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

using calc::DoseInputs;

// Qt Test stores row values through the meta-type system, and this makes the struct known there.
// The macro belongs at global scope, ahead of the first use.
Q_DECLARE_METATYPE(calc::DoseInputs)

namespace {

// The largest double below and the smallest above a value.
double below(double x)
{
    // Stepping toward zero means stepping down only for positive x, which is what the tests pass;
    // a negative x would move up.
    return std::nextafter(x, 0.0);
}
double above(double x)
{
    return std::nextafter(x, std::numeric_limits<double>::infinity());
}

// The cases whose results hang on the last bit: the two that extended precision decides, the
// two exact halves, and the extremes.
struct DelicateCase {
    // Fields a case does not name keep the defaults of DoseInputs, so {} is the default run.
    DoseInputs in;
    std::int64_t grams;
};
const std::vector<DelicateCase> &delicateCases()
{
    // Built once, on the first call, and then shared. The order matters to
    // floatingPointEnvironmentChanged, which pairs its results with these cases by index.
    static const std::vector<DelicateCase> cases{
        {{.strength = 7, .weight = 180, .effect = 2, .span = 2}, 1481},
        {{.strength = 30, .weight = 65, .smoking = 1}, 259},
        {{.strength = 10, .weight = 50, .smoking = 1}, 688},
        {{.strength = 92, .weight = 120, .effect = 1}, 212},
        {{}, 193},
        {{.strength = 96,
          .age = 15,
          .weight = 30,
          .smoking = 2,
          .effect = 0,
          .beer = 0,
          .snack = 0,
          .sex = 1,
          .level = 0,
          .hangover = 1,
          .place = 1,
          .span = 2},
         24},
        {{.strength = 4,
          .age = 18,
          .weight = 180,
          .smoking = 1,
          .effect = 2,
          .beer = 1,
          .snack = 3,
          .sex = 0,
          .level = 3,
          .hangover = 2,
          .place = 2,
          .span = 1},
         17264},
    };
    return cases;
}

// A change to the thread's floating-point environment, as code elsewhere in the process may
// make it: a rounding mode for fesetround, and bits of the x87 control word to clear and to set.
struct EnvironmentChange {
    int rounding = -1; // -1: left as it is
    unsigned short x87Clear = 0, x87Set = 0;
};

#ifdef TIRVEL_NATIVE_FLOAT
using calc::setX87ControlWord;
using calc::x87ControlWord;
#endif

// Changes the thread's floating-point environment for its lifetime, whatever way the test
// leaves the scope.
class ChangedEnvironment {
public:
    explicit ChangedEnvironment(const EnvironmentChange &change)
    {
        if (change.rounding != -1)
            std::fesetround(change.rounding);
#ifdef TIRVEL_NATIVE_FLOAT
        setX87ControlWord(
            static_cast<unsigned short>((control_ & ~change.x87Clear) | change.x87Set));
#endif
    }
    ~ChangedEnvironment()
    {
        std::fesetround(rounding_);
#ifdef TIRVEL_NATIVE_FLOAT
        setX87ControlWord(control_);
#endif
    }
    ChangedEnvironment(const ChangedEnvironment &) = delete;
    ChangedEnvironment &operator=(const ChangedEnvironment &) = delete;

private:
    int rounding_ = std::fegetround();
#ifdef TIRVEL_NATIVE_FLOAT
    unsigned short control_ = x87ControlWord();
#endif
};

} // namespace

Q_DECLARE_METATYPE(EnvironmentChange)

// doseGrams on this build's own arithmetic, x87 or MPFR; CI runs it on both, and on ARM64.
class DoseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arithmeticIsTheBuildsOwn();
    void defaultsStepByStep();
    // Qt Test pairs this with grams by name alone; renaming one and not the other would leave
    // QFETCH without a table to read.
    void grams_data();
    void grams();
    void halvesGoToEven_data();
    void halvesGoToEven();
    void extendedPrecisionDecides_data();
    void extendedPrecisionDecides();
    void nearestWhole_data();
    void nearestWhole();
    void floatingPointEnvironmentChanged_data();
    void floatingPointEnvironmentChanged();
};

// Worked out here from the platform and from what the build asked for, not from how calc chose:
// x87 wherever long double is its extended format, unless the build asked for MPFR.
void DoseTest::arithmeticIsTheBuildsOwn()
{
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) &&                             \
    !defined(TIRVEL_PORTABLE_FLOAT_REQUESTED)
    // The processor test alone does not settle it: some ABIs and compiler flags give long double
    // 53 or 113 bits on x86 too, and then MPFR is expected.
    const bool x87 = std::numeric_limits<long double>::digits == 64;
#else
    const bool x87 = false;
#endif
    QCOMPARE(QLatin1String(calc::arithmeticName()),
             QLatin1String(x87 ? "x87 extended" : "MPFR 64-bit"));
}

// Compares the estimate after each step, so a failure names the step where the values first part.
// Later steps build on earlier ones, which is why the first difference ends the test.
void DoseTest::defaultsStepByStep()
{
    // 177.66 and 193.20525 are not doubles; the stored values are the doubles nearest them.
    const calc::RunningEstimates expected{250,    200,    180,    180,    153,      189,
                                          177.66, 177.66, 177.66, 177.66, 193.20525};
    const calc::RunningEstimates actual = calc::runningEstimates({});
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // An exact comparison on purpose: an estimate one bit off can tip a half the other way in
        // some other input.
        if (actual[i] != expected[i]) {
            QFAIL(qPrintable(QStringLiteral("after step %1: %2, expected %3")
                                 .arg(i + 1)
                                 .arg(actual[i], 0, 'g', 17)
                                 .arg(expected[i], 0, 'g', 17)));
        }
    }
    QCOMPARE(calc::doseGrams({}), 193);
}

void DoseTest::grams_data()
{
    // Column names and types must match the QFETCH lines in grams. Qt Test stops the run on a
    // value of another type, hence the qint64 around each result.
    QTest::addColumn<DoseInputs>("in");
    QTest::addColumn<qint64>("grams");

    QTest::newRow("defaults") << DoseInputs{} << qint64(193);
    // 24 and 17264 appear again in delicateCases and as the bounds in
    // InputCheckTest::acceptsEveryCorner, so a deliberate change of either has to reach all of
    // them.
    QTest::newRow("smallest over all inputs") << DoseInputs{.strength = 96,
                                                            .age = 15,
                                                            .weight = 30,
                                                            .smoking = 2,
                                                            .effect = 0,
                                                            .beer = 0,
                                                            .snack = 0,
                                                            .sex = 1,
                                                            .level = 0,
                                                            .hangover = 1,
                                                            .place = 1,
                                                            .span = 2}
                                              << qint64(24);
    QTest::newRow("largest over all inputs") << DoseInputs{.strength = 4,
                                                           .age = 18,
                                                           .weight = 180,
                                                           .smoking = 1,
                                                           .effect = 2,
                                                           .beer = 1,
                                                           .snack = 3,
                                                           .sex = 0,
                                                           .level = 3,
                                                           .hangover = 2,
                                                           .place = 2,
                                                           .span = 1}
                                             << qint64(17264);

    // One share of a per year up to 18, 0.9 per year twice from 19 to 59, then once with a
    // share taken off from 60: the estimate jumps between 18 and 19 and drops between 59 and 60.
    QTest::newRow("age 15") << DoseInputs{.age = 15} << qint64(173);
    QTest::newRow("age 18") << DoseInputs{.age = 18} << qint64(176);
    // Worked from defaultsStepByStep: 153 before the age step, plus 2 * 0.9 * 19, is 187.2. The
    // later steps scale the default run by 193.20525 / 189 = 1.02225, which gives about 191.37 and
    // so 191.
    QTest::newRow("age 19") << DoseInputs{.age = 19} << qint64(191);
    QTest::newRow("age 59") << DoseInputs{.age = 59} << qint64(265);
    QTest::newRow("age 60") << DoseInputs{.age = 60} << qint64(199);
    QTest::newRow("age 90") << DoseInputs{.age = 90} << qint64(218);

    // Each row from here on sets a single input and leaves the rest at their defaults, so a lone
    // failure points to the step that uses that input.
    QTest::newRow("strength 4") << DoseInputs{.strength = 4} << qint64(1601);
    QTest::newRow("strength 96") << DoseInputs{.strength = 96} << qint64(102);
    QTest::newRow("weight 30") << DoseInputs{.weight = 30} << qint64(184);
    QTest::newRow("weight 180") << DoseInputs{.weight = 180} << qint64(218);
    QTest::newRow("effect 1") << DoseInputs{.effect = 1} << qint64(412);
    QTest::newRow("effect 2") << DoseInputs{.effect = 2} << qint64(490);
    QTest::newRow("beer 1") << DoseInputs{.beer = 1} << qint64(232);
    QTest::newRow("snack 0") << DoseInputs{.snack = 0} << qint64(176);
    QTest::newRow("snack 2") << DoseInputs{.snack = 2} << qint64(202);
    QTest::newRow("snack 3") << DoseInputs{.snack = 3} << qint64(211);
    QTest::newRow("sex 1") << DoseInputs{.sex = 1} << qint64(162);
    QTest::newRow("level 0") << DoseInputs{.level = 0} << qint64(175);
    QTest::newRow("level 2") << DoseInputs{.level = 2} << qint64(202);
    QTest::newRow("level 3") << DoseInputs{.level = 3} << qint64(239);
    QTest::newRow("smoking 0") << DoseInputs{.smoking = 0} << qint64(199);
    QTest::newRow("smoking 1") << DoseInputs{.smoking = 1} << qint64(206);
    QTest::newRow("hangover 1") << DoseInputs{.hangover = 1} << qint64(184);
    QTest::newRow("hangover 2") << DoseInputs{.hangover = 2} << qint64(203);
    QTest::newRow("place 1") << DoseInputs{.place = 1} << qint64(187);
    QTest::newRow("place 2") << DoseInputs{.place = 2} << qint64(213);
    QTest::newRow("span 1") << DoseInputs{.span = 1} << qint64(290);
    QTest::newRow("span 2") << DoseInputs{.span = 2} << qint64(97);
}

void DoseTest::grams()
{
    QFETCH(DoseInputs, in);
    QFETCH(qint64, grams);
    QCOMPARE(calc::doseGrams(in), grams);
}

// The two rows round in opposite directions. A rule that always sent halves up would fail the
// first, and one that always sent them down would fail the second.
void DoseTest::halvesGoToEven_data()
{
    QTest::addColumn<DoseInputs>("in");
    QTest::addColumn<double>("stored");
    QTest::addColumn<qint64>("grams");

    QTest::newRow("688.5 down to 688")
        << DoseInputs{.strength = 10, .weight = 50, .smoking = 1} << 688.5 << qint64(688);
    QTest::newRow("211.5 up to 212")
        << DoseInputs{.strength = 92, .weight = 120, .effect = 1} << 211.5 << qint64(212);
}

void DoseTest::halvesGoToEven()
{
    QFETCH(DoseInputs, in);
    QFETCH(double, stored);
    QFETCH(qint64, grams);
    // Shows that the estimate really is the half. The grams alone would not: 688 would also come
    // from 688.4, and the row would then say nothing about halves.
    QCOMPARE(calc::runningEstimates(in).back(), stored);
    QCOMPARE(calc::doseGrams(in), grams);
}

void DoseTest::extendedPrecisionDecides_data()
{
    QTest::addColumn<DoseInputs>("in");
    QTest::addColumn<double>("stored");
    QTest::addColumn<qint64>("grams");
    // What the same steps give when each is rounded to 53 bits; it must differ from grams for the
    // row to be of use.
    QTest::addColumn<qint64>("doubleOnlyGrams");

    // Exactly 1480.5 and 259.5 in real numbers. Extended steps store the neighbouring double
    // on one side; steps in double alone land on the half itself, which then goes to even.
    QTest::newRow("1480.5 stored above")
        << DoseInputs{.strength = 7, .weight = 180, .effect = 2, .span = 2} << above(1480.5)
        << qint64(1481) << qint64(1480);
    // The mirror of the row above: 259.5 itself would go to the even 260, but the double just
    // below it goes to 259. Together they cover a stored value on either side of a half.
    QTest::newRow("259.5 stored below") << DoseInputs{.strength = 30, .weight = 65, .smoking = 1}
                                        << below(259.5) << qint64(259) << qint64(260);
}

void DoseTest::extendedPrecisionDecides()
{
    QFETCH(DoseInputs, in);
    QFETCH(double, stored);
    QFETCH(qint64, grams);
    QFETCH(qint64, doubleOnlyGrams);

    QCOMPARE(calc::runningEstimates(in).back(), stored);
    QCOMPARE(calc::doseGrams(in), grams);

    // The same steps rounded to 53 bits, i.e. plain double arithmetic: these rows would not
    // catch a build that lost the extended precision if this gave the same answer.
    const calc::DoseSteps<calc::MpfrNumber<std::numeric_limits<double>::digits>> doubleOnly;
    // The same nearestWhole rounds both results, so a difference can come only from the precision
    // of the steps.
    QCOMPARE(calc::nearestWhole(doubleOnly.estimate(in)), doubleOnlyGrams);
}

// Feeds the rounding function directly, so a fault in it shows apart from any in the steps.
void DoseTest::nearestWhole_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("whole");

    QTest::newRow("half to even below") << 688.5 << qint64(688);
    QTest::newRow("half to even above") << 211.5 << qint64(212);
    // Zero counts as even, so the half between 0 and 1 goes down.
    QTest::newRow("0.5 to 0") << 0.5 << qint64(0);
    // One double above 688.5 is already past the half and gives 689, where 688.5 itself gives 688.
    QTest::newRow("just above a half") << above(688.5) << qint64(689);
    QTest::newRow("just below a half") << below(211.5) << qint64(211);
    // Truncation would turn this into 23.
    QTest::newRow("just below a whole") << below(24.0) << qint64(24);
    QTest::newRow("whole stays") << 17264.0 << qint64(17264);
    QTest::newRow("fraction below half") << 17264.481609375 << qint64(17264);
}

void DoseTest::nearestWhole()
{
    QFETCH(double, value);
    QFETCH(qint64, whole);
    QCOMPARE(calc::nearestWhole(value), whole);
}

void DoseTest::floatingPointEnvironmentChanged_data()
{
    QTest::addColumn<EnvironmentChange>("change");
    // Whether the x87 arithmetic itself gives other results there; where it does, the row would
    // catch a doseGrams that failed to notice.
    QTest::addColumn<bool>("nativeDiffers");

    QTest::newRow("rounding upward") << EnvironmentChange{FE_UPWARD} << false;
    QTest::newRow("rounding downward") << EnvironmentChange{FE_DOWNWARD} << false;
    QTest::newRow("rounding toward zero") << EnvironmentChange{FE_TOWARDZERO} << false;
#ifdef TIRVEL_NATIVE_FLOAT
    // Precision control 10: 53 bits; 00: 24 bits.
    QTest::newRow("x87 at double precision") << EnvironmentChange{-1, 0x0300, 0x0200} << true;
    QTest::newRow("x87 at single precision") << EnvironmentChange{-1, 0x0300, 0} << true;
    // An unmasked exception traps at the first operation that raises it: for precision, at the
    // first inexact step.
    const struct {
        const char *name;
        unsigned short mask;
    } exceptions[] = {{"invalid operation", 0x01}, {"denormal operand", 0x02},
                      {"division by zero", 0x04},  {"overflow", 0x08},
                      {"underflow", 0x10},         {"precision", 0x20}};
    for (const auto &exception : exceptions)
        QTest::addRow("x87 %s exception unmasked", exception.name)
            << EnvironmentChange{-1, exception.mask, 0} << false;
#endif
}

// Code elsewhere in the process may change the rounding mode, the x87 precision or its exception
// masks; the results must not follow it, nor may the calculation trap.
void DoseTest::floatingPointEnvironmentChanged()
{
    QFETCH(EnvironmentChange, change);
    QFETCH(bool, nativeDiffers);

    const QLatin1String buildsArithmetic(calc::arithmeticName());
    std::vector<std::int64_t> grams;
    [[maybe_unused]] int nativeWouldDiffer = 0;
    {
        const ChangedEnvironment changed(change);
        const int rounding = std::fegetround();
#ifdef TIRVEL_NATIVE_FLOAT
        const unsigned short control = x87ControlWord();
#endif
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(FE_DIVBYZERO);
        QCOMPARE(QLatin1String(calc::arithmeticName()), buildsArithmetic);
        for (const DelicateCase &c : delicateCases()) {
            grams.push_back(calc::doseGrams(c.in));
#ifdef TIRVEL_NATIVE_FLOAT
            if (nativeDiffers)
                nativeWouldDiffer +=
                    calc::nearestWhole(calc::nativeDoseSteps().estimate(c.in)) != c.grams;
#endif
        }
        // The caller's modes and exception flags are its own again.
        const bool divisionByZeroKept = std::fetestexcept(FE_DIVBYZERO) != 0;
        QCOMPARE(std::fegetround(), rounding);
#ifdef TIRVEL_NATIVE_FLOAT
        QCOMPARE(x87ControlWord(), control);
#endif
        QVERIFY(divisionByZeroKept);
    }
    for (std::size_t i = 0; i < grams.size(); ++i) {
        QCOMPARE(grams[i], delicateCases()[i].grams);
    }
    if (nativeDiffers)
        QVERIFY(nativeWouldDiffer > 0);
}

// Runs the slots without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(DoseTest)
#include "dose_test.moc"
