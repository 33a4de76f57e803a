#pragma once

// Internal to calc and to its tests, benchmark and sweep: the steps on MPFR, which builds without
// the x87 arithmetic take for every calculation and the others only to check it against.

#include "dose_steps.h"
#include "mpfr_number.h"

namespace calc {

// MPFR at the extended format's 64 bits: the same results as x87 long double, on any processor.
using Mpfr64 = MpfrNumber<64>;
const DoseSteps<Mpfr64> &mpfrDoseSteps();

} // namespace calc
