#pragma once

// Internal to calc and to its tests, benchmark and sweep: which arithmetic doseGrams works in.

#include "dose.h"
#include "dose_steps.h"
#include "mpfr_number.h"
#ifdef TIRVEL_NATIVE_FLOAT
#include "x87_control.h"
#endif

#include <array>

namespace calc {

// MPFR at the extended format's 64 bits: the same results as x87 long double, on any processor.
using Mpfr64 = MpfrNumber<64>;
const DoseSteps<Mpfr64> &mpfrDoseSteps();

#ifdef TIRVEL_NATIVE_FLOAT
// Only while x87KeepsExtendedNearest() holds on the calling thread.
const DoseSteps<long double> &nativeDoseSteps();
#endif

// Calls use(steps) with the steps on the arithmetic doseGrams takes on this thread now, and
// returns what it returns: x87 long double in builds that have it (TIRVEL_NATIVE_FLOAT) while
// the control word is as every thread starts; MPFR otherwise, since it depends on no hardware
// mode.
template <class Use> auto withDoseArithmetic(Use &&use)
{
#ifdef TIRVEL_NATIVE_FLOAT
    if (x87KeepsExtendedNearest()) {
        return use(nativeDoseSteps());
    }
#endif
    return use(mpfrDoseSteps());
}

// The running estimate after each of steps 1 to 11, on the arithmetic doseGrams takes. Checks
// the inputs as doseGrams does.
using RunningEstimates = std::array<double, 11>;
RunningEstimates runningEstimates(const DoseInputs &in);

} // namespace calc
