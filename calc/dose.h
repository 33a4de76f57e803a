#pragma once

#include <cstdint>

// The dose estimate: twelve whole-number inputs in, grams out. Pure C++ with no Qt, so the
// window, the tests and the command-line tools all call the same code. The result is the same
// to the last bit on every platform: each step is worked in a 64-bit significand and stored as a
// double, in x87 long double where the build has it and in MPFR otherwise (dose_arithmetic.h).
namespace calc {

// The window's controls by meaning. The defaults are the window's start-up state.
struct DoseInputs {
    int strength = 40, age = 20, weight = 70;                  // slider positions
    int smoking = 2, effect = 0, beer = 0, snack = 1,          // RadioGroup1 .. RadioGroup9
        sex = 0, level = 1, hangover = 0, place = 0, span = 0; // ItemIndex, in that order
};

// Steps 1 to 12. Throws std::out_of_range, naming the input and its range, when a slider
// position or item index lies outside what the window allows.
std::int64_t doseGrams(const DoseInputs &in);

// The arithmetic doseGrams works in when called on this thread now: "x87 extended" or
// "MPFR 64-bit".
const char *arithmeticName();

} // namespace calc
