/*
 * Builds the 64-bit MPFR steps once, on first call, and shares them between callers.
 */
#include "mpfr_dose_steps.h"

namespace calc {

const DoseSteps<Mpfr64> &mpfrDoseSteps()
{
    static const DoseSteps<Mpfr64> steps;
    return steps;
}

} // namespace calc
