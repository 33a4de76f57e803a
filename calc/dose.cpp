#include "dose.h"

#include "input_space.h"
#include "nearest_whole.h"
#include "step_order.h"

#include "mpfr_steps.h"
#ifdef TIRVEL_NATIVE_FLOAT
#include "native_steps.h"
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
    // MPFR depends on no hardware mode, so it stands in whenever the x87 has been changed.
    if (!x87KeepsExtendedNearest()) {
        return nearestWhole(runSteps(threadMpfrSteps(), in));
    }
    return nearestWhole(buildSteps().estimate(in));
#else
    return nearestWhole(runSteps(buildSteps(), in));
#endif
}

RunningEstimates runningEstimates(const DoseInputs &in)
{
    checkInputs(in);
    RunningEstimates values{};
    const auto record = [&values](int step, double a) {
        values[static_cast<std::size_t>(step - 1)] = a;
    };
#ifdef TIRVEL_NATIVE_FLOAT
    if (!x87KeepsExtendedNearest()) {
        runSteps(threadMpfrSteps(), in, record);
        return values;
    }
#endif
    runSteps(buildSteps(), in, record);
    return values;
}

} // namespace calc
