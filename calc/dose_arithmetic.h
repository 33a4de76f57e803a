#pragma once

// Internal to calc and to its tests, benchmark and sweep: which arithmetic doseGrams works in.

#include "dose.h"
#include "dose_steps.h"
#ifdef TIRVEL_NATIVE_FLOAT
#include "x87_control.h"
#else
#include "mpfr_dose_steps.h"
#endif

#include <array>

namespace calc {

#ifdef TIRVEL_NATIVE_FLOAT
// Only while x87InStandardMode() holds on the calling thread.
const DoseSteps<long double> &nativeDoseSteps();
#endif

// Calls use(steps) with the steps on the arithmetic doseGrams takes, and returns what it
// returns: x87 long double in builds that have it (TIRVEL_NATIVE_FLOAT), MPFR otherwise, since
// it depends on no hardware mode.
template <class Use> auto withDoseArithmetic(Use &&use)
{
#ifdef TIRVEL_NATIVE_FLOAT
    if (x87InStandardMode()) {
        return use(nativeDoseSteps());
    }
    // Code elsewhere in the process has changed the thread's precision, rounding or exception
    // masks: the steps run in the environment they are defined in, and the caller gets its own
    // back.
    const StandardFloatingPointEnvironment standard;
    const auto result = use(nativeDoseSteps());
    evaluatedHere(result);
    return result;
#else
    return use(mpfrDoseSteps());
#endif
}

// The running estimate after each of steps 1 to 11, on the arithmetic doseGrams takes. Checks
// the inputs as doseGrams does.
using RunningEstimates = std::array<double, 11>;
RunningEstimates runningEstimates(const DoseInputs &in);

} // namespace calc
