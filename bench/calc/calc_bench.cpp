#include "dose.h"
#include "input_space.h"
#include "mpfr_steps.h"
#include "nearest_whole.h"
#include "step_order.h"
#ifdef TIRVEL_NATIVE_FLOAT
#include "native_steps.h"
#endif

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Spread over the whole input space, so the branches on the inputs are as unpredictable as
// they can be, and small enough to stay in the first-level cache.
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

// Every variant is called through a pointer the compiler cannot see through, as the window
// calls doseGrams, so that none gains from being inlined into the loop and the figures compare
// the arithmetic alone.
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
    evaluations(state, calc::doseGrams);
}
BENCHMARK(doseGrams);

#ifdef TIRVEL_NATIVE_FLOAT
// The native arithmetic one stored step after another, all eleven, without the shortcuts of
// NativeSteps::estimate: what a plain evaluation costs.
void nativeStepByStep(benchmark::State &state)
{
    evaluations(state, [](const calc::DoseInputs &in) {
        const calc::NativeSteps steps;
        return calc::nearestWhole(calc::runSteps(steps, in));
    });
}
BENCHMARK(nativeStepByStep);
#endif

// The portable path; in builds without the native one, doseGrams runs exactly this.
void mpfrStepByStep(benchmark::State &state)
{
    evaluations(state, [](const calc::DoseInputs &in) {
        return calc::nearestWhole(calc::runSteps(calc::threadMpfrSteps(), in));
    });
}
BENCHMARK(mpfrStepByStep);

} // namespace

BENCHMARK_MAIN();
