#pragma once

// Internal to calc and to its tests, benchmark and sweep.

#include "dose.h"

#include <type_traits>

// The rounding of every operation is the whole point of these steps; a build that lets the
// compiler reorder or fuse floating-point operations would compute some other estimate.
#ifdef __FAST_MATH__
#error "the dose steps rely on IEEE rounding of each operation; build without -ffast-math"
#endif

namespace calc {

// A decimal constant of the steps, spelt once for both arithmetics: as a long double literal,
// which where long double is the extended format is the extended value nearest the decimal (not
// the double nearest it: the two differ in the last 11 bits, and that shows at halves), and as
// the digits MPFR reads into its own precision.
struct Decimal {
    long double literal;
    const char *digits;
};
#define TIRVEL_DECIMAL(x) (::calc::Decimal{x##L, #x})

// Steps 1 to 11 over one arithmetic, Number: long double where that is the x87 extended format,
// or MpfrNumber. Each step takes the running estimate as the double it was stored in, works out
// its expression in Number, one rounding per operation in the order written, and returns the
// result stored as the new running double. Unchecked: the caller has checked the inputs
// (checkInputs).
template <class Number> class DoseSteps {
public:
    // Step 1, desired effect: the first estimate, 10000, 24000 or 29000 ÷ strength.
    double effect(int item, int strength) const
    {
        static constexpr int dividend[] = {10000, 24000, 29000};
        return store(Number(dividend[item]) / strength);
    }

    // Step 2, beer chaser.
    double beer(double a, int item) const { return item == 0 ? minusShare(a, k0_2) : a; }

    // Step 3, snack.
    double snack(double a, int item) const
    {
        switch (item) {
        case 0:
            return minusShare(a, k0_2);
        case 1:
            return minusShare(a, k0_1);
        case 2:
            return minusShare(a, k0_05);
        default:
            return a;
        }
    }

    // Step 4, sex.
    double sex(double a, int item) const { return item == 1 ? minusShare(a, k0_2) : a; }

    // Step 5, drinking level.
    double level(double a, int item) const
    {
        switch (item) {
        case 0:
            return minusShare(a, k0_25);
        case 1:
            return minusShare(a, k0_15);
        case 2:
            return minusShare(a, k0_1);
        case 3:
            return plusShare(a, k0_1);
        default:
            return a;
        }
    }

    // Step 6, age: four tests made one after the other, each on the age itself and each, when it
    // holds, storing a before the next. So every age passes two of them, and 19 to 59 gain
    // 0.9 × age twice, in two stored additions.
    double age(double a, int age) const
    {
        if (age <= 18) {
            a = plusShare(a, Number(age) * k0_001);
        }
        if (age > 18) {
            a = store(Number(a) + Number(age) * k0_9);
        }
        if (age < 60) {
            a = store(Number(a) + Number(age) * k0_9);
        }
        if (age >= 60) {
            a = minusShare(a, Number(age) * k0_001);
        }
        return a;
    }

    // Step 7, smoking.
    double smoking(double a, int item) const
    {
        switch (item) {
        case 0:
            return minusShare(a, k0_03);
        case 2:
            return minusShare(a, k0_06);
        default:
            return a;
        }
    }

    // Step 8, hangover.
    double hangover(double a, int item) const
    {
        switch (item) {
        case 1:
            return minusShare(a, k0_05);
        case 2:
            return plusShare(a, k0_05);
        default:
            return a;
        }
    }

    // Step 9, place.
    double place(double a, int item) const
    {
        switch (item) {
        case 1:
            return minusShare(a, k0_03);
        case 2:
            return plusShare(a, k0_1);
        default:
            return a;
        }
    }

    // Step 10, time span.
    double span(double a, int item) const
    {
        switch (item) {
        case 1:
            return plusShare(a, k0_5);
        case 2:
            return store(Number(a) / 2);
        default:
            return a;
        }
    }

    // Step 11, weight: q = weight ÷ 800, then a + q × a.
    double weight(double a, int weight) const { return plusShare(a, Number(weight) / 800); }

    // Steps 1 to 11 in their order; observe(step, a) sees each stored value.
    template <class Observer> double estimate(const DoseInputs &in, Observer &&observe) const
    {
        double a = effect(in.effect, in.strength);
        observe(1, a);
        a = beer(a, in.beer);
        observe(2, a);
        a = snack(a, in.snack);
        observe(3, a);
        a = sex(a, in.sex);
        observe(4, a);
        a = level(a, in.level);
        observe(5, a);
        a = age(a, in.age);
        observe(6, a);
        a = smoking(a, in.smoking);
        observe(7, a);
        a = hangover(a, in.hangover);
        observe(8, a);
        a = place(a, in.place);
        observe(9, a);
        a = span(a, in.span);
        observe(10, a);
        a = weight(a, in.weight);
        observe(11, a);
        return a;
    }
    double estimate(const DoseInputs &in) const
    {
        return estimate(in, [](int, double) {});
    }

private:
    // a + a × c: p = c × a, then a + p.
    static double plusShare(double a, const Number &c)
    {
        const Number x(a);
        const Number p = c * x;
        return store(x + p);
    }
    // a − a × c: p = c × a, then a − p.
    static double minusShare(double a, const Number &c)
    {
        const Number x(a);
        const Number p = c * x;
        return store(x - p);
    }
    // The step's result as the new running double, rounded to nearest.
    static double store(const Number &x) { return static_cast<double>(x); }

    static Number constant(const Decimal &d)
    {
        if constexpr (std::is_same_v<Number, long double>) {
            return d.literal;
        } else {
            return Number(d.digits);
        }
    }

    const Number k0_2 = constant(TIRVEL_DECIMAL(0.2));
    const Number k0_1 = constant(TIRVEL_DECIMAL(0.1));
    const Number k0_05 = constant(TIRVEL_DECIMAL(0.05));
    const Number k0_25 = constant(TIRVEL_DECIMAL(0.25));
    const Number k0_15 = constant(TIRVEL_DECIMAL(0.15));
    const Number k0_001 = constant(TIRVEL_DECIMAL(0.001));
    const Number k0_9 = constant(TIRVEL_DECIMAL(0.9));
    const Number k0_03 = constant(TIRVEL_DECIMAL(0.03));
    const Number k0_06 = constant(TIRVEL_DECIMAL(0.06));
    const Number k0_5 = constant(TIRVEL_DECIMAL(0.5));
};

} // namespace calc
