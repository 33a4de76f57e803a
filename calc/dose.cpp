#include "dose.h"

#include "input_space.h"
#include "nearest_whole.h"
#include "step_order.h"

#ifdef TIRVEL_NATIVE_FLOAT
#include "native_steps.h"
#else
#include "mpfr_steps.h"
#endif

namespace calc {

namespace {

#ifdef TIRVEL_NATIVE_FLOAT
NativeSteps &buildSteps()
{
    static NativeSteps steps;
    return steps;
}
#else
MpfrSteps &buildSteps()
{
    return threadMpfrSteps();
}
#endif

} // namespace

std::int64_t doseGrams(const DoseInputs &in)
{
    checkInputs(in);
#ifdef TIRVEL_NATIVE_FLOAT
    return nearestWhole(buildSteps().estimate(in));
#else
    return nearestWhole(runSteps(buildSteps(), in));
#endif
}

RunningEstimates runningEstimates(const DoseInputs &in)
{
    checkInputs(in);
    RunningEstimates values{};
    runSteps(buildSteps(), in,
             [&values](int step, double a) { values[static_cast<std::size_t>(step - 1)] = a; });
    return values;
}

} // namespace calc
