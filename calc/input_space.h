#pragma once

#include "dose.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

// What the window can hand to doseGrams: each input's name and range, stated here once for the
// range check, the tests, the sweep and the window's own test of its controls.
namespace calc {

struct InputRange {
    const char *name;
    int DoseInputs::*field;
    int min;
    int max;

    constexpr int count() const { return max - min + 1; }
};

inline constexpr std::array<InputRange, 12> kInputRanges{{
    {"strength", &DoseInputs::strength, 4, 96},
    {"age", &DoseInputs::age, 15, 90},
    {"weight", &DoseInputs::weight, 30, 180},
    {"smoking", &DoseInputs::smoking, 0, 2},
    {"effect", &DoseInputs::effect, 0, 2},
    {"beer", &DoseInputs::beer, 0, 1},
    {"snack", &DoseInputs::snack, 0, 3},
    {"sex", &DoseInputs::sex, 0, 1},
    {"level", &DoseInputs::level, 0, 3},
    {"hangover", &DoseInputs::hangover, 0, 2},
    {"place", &DoseInputs::place, 0, 2},
    {"span", &DoseInputs::span, 0, 2},
}};

// The range of one input, e.g. rangeOf(&DoseInputs::age).
constexpr const InputRange &rangeOf(int DoseInputs::*field)
{
    for (const InputRange &r : kInputRanges) {
        if (r.field == field) {
            return r;
        }
    }
    throw std::logic_error("an input without a range");
}

// Throws std::out_of_range for the first input outside its range, e.g.
// "dose input strength is 0, outside its range 4 to 96".
void checkInputs(const DoseInputs &in);

// A uniformly spread input from any 64-bit generator. Reduces each draw by modulo rather than
// through std::uniform_int_distribution, whose mapping differs between standard libraries, so a
// fixed seed gives the same inputs everywhere.
template <class Generator> DoseInputs randomInputs(Generator &next)
{
    DoseInputs in;
    for (const InputRange &r : kInputRanges) {
        in.*r.field = r.min + static_cast<int>(static_cast<std::uint64_t>(next()) %
                                               static_cast<std::uint64_t>(r.count()));
    }
    return in;
}

// Corner number k (0 <= k < 2^12): bit i puts input i of kInputRanges at its maximum,
// otherwise at its minimum.
inline DoseInputs cornerInputs(unsigned k)
{
    DoseInputs in;
    for (std::size_t i = 0; i < kInputRanges.size(); ++i) {
        const InputRange &r = kInputRanges[i];
        in.*r.field = (k >> i) & 1U ? r.max : r.min;
    }
    return in;
}
inline constexpr unsigned kCornerCount = 1U << kInputRanges.size();

} // namespace calc
