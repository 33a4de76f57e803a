#pragma once

// Internal to calc and to its tests, benchmark and sweep.
//
// Steps 1 to 11 in the compiler's own long double. Used only where that is the x87 extended
// format, a 64-bit significand rounded to nearest with ties to even (the precision and rounding
// the x87 control word holds from process start on x86 Linux and MinGW); the build defines
// TIRVEL_NATIVE_FLOAT only there. With 53 bits (MSVC) or 113 (ARM64 Linux) the sums would round
// differently near halves, so those builds take the MPFR path instead.
//
// Speed: every step ends in a store to double, and on x87 that is a round trip through memory.
// With the multiplication and addition before it a step costs about 21 cycles of latency, and
// the steps form one chain that no reordering can shorten, so what counts is how many stored
// steps an evaluation runs. estimate() runs as few as possible.

#include "dose.h"

#include <array>
#include <cstddef>
#include <limits>

#ifndef TIRVEL_NATIVE_FLOAT
#error "native_steps.h belongs to builds with the native extended path (TIRVEL_NATIVE_FLOAT)"
#endif
#if !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__))
#error "the native path reads the x87 control word, which needs x86 and GCC or Clang"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "the native path needs long double with a 64-bit significand");

namespace calc {

namespace native_detail {

using Extended = long double;

// The decimals carry the L suffix, which makes each the extended value nearest to the decimal,
// not the double nearest to it; the two differ in the last 11 bits and that shows in the result
// at halves.
//
// Every option step has the form a + f × a with f signed: "a − a × c" is the same computation
// with f = −c, because round-to-nearest is symmetric, so (−c) × a is exactly −(c × a) and
// adding it is exactly subtracting c × a. f = 0 marks the items that leave a unchanged; going
// through the step with it would change nothing either, a being a positive number.
inline constexpr std::array<Extended, 2> kBeer{-0.2L, 0};
inline constexpr std::array<Extended, 4> kSnack{-0.2L, -0.1L, -0.05L, 0};
inline constexpr std::array<Extended, 2> kSex{0, -0.2L};
inline constexpr std::array<Extended, 4> kLevel{-0.25L, -0.15L, -0.1L, 0.1L};
inline constexpr std::array<Extended, 3> kSmoking{-0.03L, 0, -0.06L};
inline constexpr std::array<Extended, 3> kHangover{0, -0.05L, 0.05L};
inline constexpr std::array<Extended, 3> kPlace{0, -0.03L, 0.1L};
// Item 2 halves a: a ÷ 2 and a − a × 0.5 both give a / 2 without any rounding.
inline constexpr std::array<Extended, 3> kSpan{0, 0.5L, -0.5L};

// The tables below are worked out by the compiler, which folds long double arithmetic in the
// target's own 64-bit format with the x87's rounding; the differential test checks every entry
// against MPFR.

// Step 1 stores its quotient at once, so the table holds the stored doubles.
inline constexpr int kMinStrength = 4, kMaxStrength = 96;
inline constexpr auto kFirstEstimate = [] {
    constexpr Extended dividend[] = {10000, 24000, 29000};
    std::array<std::array<double, kMaxStrength - kMinStrength + 1>, 3> table{};
    for (std::size_t e = 0; e < table.size(); ++e) {
        for (int s = kMinStrength; s <= kMaxStrength; ++s) {
            table[e][static_cast<std::size_t>(s - kMinStrength)] =
                static_cast<double>(dividend[e] / static_cast<Extended>(s));
        }
    }
    return table;
}();

// Step 6's age terms, each rounded to extended once as the step computes them.
struct AgeTerms {
    Extended share; // q = age × 0.001
    Extended years; // age × 0.9
};
inline constexpr int kMinAge = 15, kMaxAge = 90;
inline constexpr auto kAgeTerms = [] {
    std::array<AgeTerms, kMaxAge - kMinAge + 1> table{};
    for (int age = kMinAge; age <= kMaxAge; ++age) {
        table[static_cast<std::size_t>(age - kMinAge)] = {age * 0.001L, age * 0.9L};
    }
    return table;
}();

// Step 11's q = weight ÷ 800 in extended, the one rounding before it meets a.
inline constexpr int kMinWeight = 30, kMaxWeight = 180;
inline constexpr auto kWeightShare = [] {
    std::array<Extended, kMaxWeight - kMinWeight + 1> table{};
    for (int w = kMinWeight; w <= kMaxWeight; ++w) {
        table[static_cast<std::size_t>(w - kMinWeight)] = static_cast<Extended>(w) / 800;
    }
    return table;
}();

// Steps 1 to 5 depend on six inputs alone, 3 × 93 × 2 × 4 × 2 × 4 = 17 856 combinations: their
// stored results, worked out with the step functions of NativeSteps (in native_steps.cpp, so
// only one translation unit pays for it), take four stored steps off every evaluation.
inline constexpr std::size_t kThroughLevelCount = 3 * 93 * 2 * 4 * 2 * 4;
extern const std::array<double, kThroughLevelCount> kThroughLevel;

constexpr std::size_t throughLevelIndex(int effect, int strength, int beer, int snack, int sex,
                                        int level)
{
    return static_cast<std::size_t>(
        ((((effect * 93 + (strength - kMinStrength)) * 2 + beer) * 4 + snack) * 2 + sex) * 4 +
        level);
}

// Steps 7 to 10 for each of their 3 × 3 × 3 × 3 = 81 combinations: the factors that change a,
// in step order, in the last `count` of four slots, so that one fall-through switch runs just
// those. A third of the items change nothing; running them costs a stored step each, and
// skipping them one branch at a time mispredicts about every other step on varied inputs.
struct OptionRun {
    std::array<Extended, 4> factor;
    int count;
};
constexpr std::size_t optionRunIndex(int smoking, int hangover, int place, int span)
{
    return static_cast<std::size_t>(((smoking * 3 + hangover) * 3 + place) * 3 + span);
}
inline constexpr auto kOptionRuns = [] {
    std::array<OptionRun, 81> table{};
    for (int smoking = 0; smoking < 3; ++smoking) {
        for (int hangover = 0; hangover < 3; ++hangover) {
            for (int place = 0; place < 3; ++place) {
                for (int span = 0; span < 3; ++span) {
                    const Extended inOrder[] = {kSmoking[static_cast<std::size_t>(smoking)],
                                                kHangover[static_cast<std::size_t>(hangover)],
                                                kPlace[static_cast<std::size_t>(place)],
                                                kSpan[static_cast<std::size_t>(span)]};
                    OptionRun &run = table[optionRunIndex(smoking, hangover, place, span)];
                    for (Extended f : inOrder) {
                        run.count += f != 0 ? 1 : 0;
                    }
                    std::size_t slot = 4 - static_cast<std::size_t>(run.count);
                    for (Extended f : inOrder) {
                        if (f != 0) {
                            run.factor[slot++] = f;
                        }
                    }
                }
            }
        }
    }
    return table;
}();

// p = f × a, then a + p, each rounded to extended, then stored.
constexpr double plusShare(double a, Extended f)
{
    const Extended p = f * a;
    return static_cast<double>(a + p);
}

constexpr std::size_t at(int value, int min)
{
    return static_cast<std::size_t>(value - min);
}

} // namespace native_detail

// Whether this thread's x87 control word has the precision and rounding the steps are defined
// in: 64-bit significand (precision control 11) and rounding to nearest (rounding control 00).
// Every x86 thread starts that way, but code loaded into the process can change it (graphics
// drivers on Windows have been known to drop it to 24 bits) and fesetround changes the rounding;
// the native results would then be silently wrong. Reading the word costs a cycle or two.
inline bool x87KeepsExtendedNearest()
{
    unsigned short control;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    return (control & 0x0F00) == 0x0300;
}

// Stateless and unchecked: the caller has checked the inputs (checkInputs) and the control
// word (x87KeepsExtendedNearest).
class NativeSteps {
public:
    // One function per step, in the form runSteps takes them.
    constexpr double effect(int effect, int strength) const
    {
        using namespace native_detail;
        return kFirstEstimate[static_cast<std::size_t>(effect)][at(strength, kMinStrength)];
    }
    constexpr double beer(double a, int item) const
    {
        return option(a, native_detail::kBeer, item);
    }
    constexpr double snack(double a, int item) const
    {
        return option(a, native_detail::kSnack, item);
    }
    constexpr double sex(double a, int item) const { return option(a, native_detail::kSex, item); }
    constexpr double level(double a, int item) const
    {
        return option(a, native_detail::kLevel, item);
    }

    // Four tests made one after the other, each storing a before the next. Every age passes
    // exactly two, so the bands are spelt out: 15 to 18 gain a share then 0.9 × age, 19 to 59
    // gain 0.9 × age twice in two stored additions, 60 to 90 gain 0.9 × age then lose a share.
    constexpr double age(double a, int age) const
    {
        using namespace native_detail;
        const AgeTerms &t = kAgeTerms[at(age, kMinAge)];
        if (age <= 18) {
            a = static_cast<double>(a + t.share * a);
        } else {
            a = static_cast<double>(a + t.years);
        }
        if (age < 60) {
            return static_cast<double>(a + t.years);
        }
        return static_cast<double>(a - t.share * a);
    }

    constexpr double smoking(double a, int item) const
    {
        return option(a, native_detail::kSmoking, item);
    }
    constexpr double hangover(double a, int item) const
    {
        return option(a, native_detail::kHangover, item);
    }
    constexpr double place(double a, int item) const
    {
        return option(a, native_detail::kPlace, item);
    }
    constexpr double span(double a, int item) const
    {
        return option(a, native_detail::kSpan, item);
    }

    constexpr double weight(double a, int weight) const
    {
        using namespace native_detail;
        return plusShare(a, kWeightShare[at(weight, kMinWeight)]);
    }

    // Steps 1 to 11 with the fewest stored steps: 1 to 5 from kThroughLevel, then age, then only
    // those of 7 to 10 that change a, then weight. The same doubles as runSteps gives.
    double estimate(const DoseInputs &in) const
    {
        using namespace native_detail;
        double a = kThroughLevel[throughLevelIndex(in.effect, in.strength, in.beer, in.snack,
                                                   in.sex, in.level)];
        a = age(a, in.age);
        const OptionRun &run =
            kOptionRuns[optionRunIndex(in.smoking, in.hangover, in.place, in.span)];
        switch (run.count) {
        case 4:
            a = plusShare(a, run.factor[0]);
            [[fallthrough]];
        case 3:
            a = plusShare(a, run.factor[1]);
            [[fallthrough]];
        case 2:
            a = plusShare(a, run.factor[2]);
            [[fallthrough]];
        case 1:
            a = plusShare(a, run.factor[3]);
            break;
        default:
            break;
        }
        return weight(a, in.weight);
    }

private:
    template <std::size_t N>
    static constexpr double option(double a, const std::array<native_detail::Extended, N> &f,
                                   int item)
    {
        return native_detail::plusShare(a, f[static_cast<std::size_t>(item)]);
    }
};

} // namespace calc
