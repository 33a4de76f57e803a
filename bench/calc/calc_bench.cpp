#include "dose.h"
#include "dose_arithmetic.h"
#include "mpfr_dose_steps.h"
#include "input_space.h"
#include "nearest_whole.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Spread over the whole input space, so the branches on the inputs are as unpredictable as
// they can be.
const std::vector<calc::DoseInputs> &sampleInputs()
{
    static const std::vector<calc::DoseInputs> inputs = [] {
        std::mt19937_64 next(1);
        std::vector<calc::DoseInputs> v(65536);
        for (calc::DoseInputs &in : v) {
            in = calc::randomInputs(next);
        }
        return v;
    }();
    return inputs;
}

using Evaluate = std::int64_t (*)(const calc::DoseInputs &);

// Called through a pointer the compiler cannot see through, as the window calls doseGrams.
void evaluations(benchmark::State &state, Evaluate evaluate)
{
    benchmark::DoNotOptimize(evaluate);
    const std::vector<calc::DoseInputs> &inputs = sampleInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(inputs[i]));
        if (++i == inputs.size()) {
            i = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The library's entry point: range check, this build's arithmetic, rounding.
void doseGrams(benchmark::State &state)
{
    state.SetLabel(calc::arithmeticName());
    evaluations(state, calc::doseGrams);
}
BENCHMARK(doseGrams);

#ifdef TIRVEL_NATIVE_FLOAT
// What doseGrams costs where the x87 control word has been changed, or in a build without x87.
void mpfrSteps(benchmark::State &state)
{
    evaluations(state, [](const calc::DoseInputs &in) {
        return calc::nearestWhole(calc::mpfrDoseSteps().estimate(in));
    });
}
BENCHMARK(mpfrSteps);
#endif

} // namespace

BENCHMARK_MAIN();
