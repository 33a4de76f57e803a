#pragma once

#include "dose.h"

#include <array>

// The rounding of every step is the whole point of this library; a build that lets the compiler
// reorder or fuse floating-point operations would compute some other estimate.
#ifdef __FAST_MATH__
#error "the dose steps rely on IEEE rounding of each operation; build without -ffast-math"
#endif

namespace calc {

// Steps 1 to 11 in their fixed order, over either arithmetic (NativeSteps, MpfrSteps). Each step
// function takes the running estimate as the double it was stored in and returns the new stored
// double, so the order of the steps is written down once, here. The sweep nests its loops in
// the same order.
template <class Steps, class Observer>
double runSteps(Steps &steps, const DoseInputs &in, Observer &&observe)
{
    double a = steps.effect(in.effect, in.strength);
    observe(1, a);
    a = steps.beer(a, in.beer);
    observe(2, a);
    a = steps.snack(a, in.snack);
    observe(3, a);
    a = steps.sex(a, in.sex);
    observe(4, a);
    a = steps.level(a, in.level);
    observe(5, a);
    a = steps.age(a, in.age);
    observe(6, a);
    a = steps.smoking(a, in.smoking);
    observe(7, a);
    a = steps.hangover(a, in.hangover);
    observe(8, a);
    a = steps.place(a, in.place);
    observe(9, a);
    a = steps.span(a, in.span);
    observe(10, a);
    a = steps.weight(a, in.weight);
    observe(11, a);
    return a;
}

template <class Steps> double runSteps(Steps &steps, const DoseInputs &in)
{
    return runSteps(steps, in, [](int, double) {});
}

// The running estimate after each of steps 1 to 11, on the arithmetic doseGrams uses in this
// build. Checks the inputs as doseGrams does.
using RunningEstimates = std::array<double, 11>;
RunningEstimates runningEstimates(const DoseInputs &in);

} // namespace calc
