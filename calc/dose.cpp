/*
 * Checks the inputs, then runs the dose steps in the arithmetic withDoseArithmetic selects for the
 * call. The lambdas are generic, so one body serves both number types.
 */
#include "dose.h"

#include "dose_arithmetic.h"
#include "input_space.h"
#include "nearest_whole.h"

#include <cstddef>
#include <type_traits>

namespace calc {

#ifdef TIRVEL_NATIVE_FLOAT
const DoseSteps<long double> &nativeDoseSteps()
{
    // Built on the first call and shared afterwards; the language makes that first construction
    // thread-safe.
    static const DoseSteps<long double> steps;
    return steps;
}
#endif

std::int64_t doseGrams(const DoseInputs &in)
{
    checkInputs(in);
    return withDoseArithmetic(
        [&in](const auto &steps) { return nearestWhole(steps.estimate(in)); });
}

const char *arithmeticName()
{
    return withDoseArithmetic([]<class Number>(const DoseSteps<Number> &) {
        return std::is_same_v<Number, long double> ? "x87 extended" : "MPFR 64-bit";
    });
}

RunningEstimates runningEstimates(const DoseInputs &in)
{
    checkInputs(in);
    RunningEstimates values{};
    withDoseArithmetic([&](const auto &steps) {
        // Steps count from 1 and the array from 0, so step 1 lands in element 0.
        return steps.estimate(
            in, [&values](int step, double a) { values[static_cast<std::size_t>(step - 1)] = a; });
    });
    return values;
}

} // namespace calc
