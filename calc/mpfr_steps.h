#pragma once

// Internal to calc and to its tests, benchmark and sweep.
//
// Steps 1 to 11 with GNU MPFR: every operation correctly rounded, nearest with ties to even, to
// a chosen precision. At 64 bits this is the extended arithmetic the steps are defined in, on
// any processor and compiler, which is why builds without an x87 long double use it. It runs
// every step operation by operation, only working out the terms that depend on one input alone
// (step 1's quotients, the age terms, weight ÷ 800) once per instance, and shares no code or
// table with the native path, so it also serves as the reference that path is tested against.

#include <memory>

namespace calc {

class MpfrSteps {
public:
    // 64 is the extended format. 53 reproduces plain double arithmetic, which the tests use to
    // show where the extra bits decide a result.
    explicit MpfrSteps(int precision = 64);
    ~MpfrSteps();
    MpfrSteps(const MpfrSteps &) = delete;
    MpfrSteps &operator=(const MpfrSteps &) = delete;

    // Unchecked: the caller has checked the inputs (checkInputs).
    double effect(int effect, int strength);
    double beer(double a, int item);
    double snack(double a, int item);
    double sex(double a, int item);
    double level(double a, int item);
    double age(double a, int age);
    double smoking(double a, int item);
    double hangover(double a, int item);
    double place(double a, int item);
    double span(double a, int item);
    double weight(double a, int weight);

private:
    struct State;
    std::unique_ptr<State> s_;
};

// This thread's 64-bit instance, its variables and constants set up on first use and kept, so
// an evaluation allocates nothing.
MpfrSteps &threadMpfrSteps();

// Whether this MPFR keeps its state per thread, so that threads may each use their own
// MpfrSteps at the same time.
bool mpfrIsThreadSafe();

} // namespace calc
