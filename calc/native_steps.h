#pragma once

// Internal to calc and to its tests, benchmark and sweep.
//
// Steps 1 to 11 in the compiler's own long double. Used only where that is the x87 extended
// format, a 64-bit significand rounded to nearest with ties to even (the precision and rounding
// the x87 control word holds from process start on x86 Linux and MinGW); the build defines
// TIRVEL_NATIVE_FLOAT only there. With 53 bits (MSVC) or 113 (ARM64 Linux) the sums would round
// differently near halves, so those builds take the MPFR path instead.

#include <array>
#include <limits>

#ifndef TIRVEL_NATIVE_FLOAT
#error "native_steps.h belongs to builds with the native extended path (TIRVEL_NATIVE_FLOAT)"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "the native path needs long double with a 64-bit significand");

namespace calc {

namespace native_detail {

using Extended = long double;

// The decimals are written with the L suffix, which makes each the extended value nearest to
// the decimal, not the double nearest to it; the two differ in the last 11 bits and that shows
// in the result at halves.
//
// Every option step has the form a + f × a with f signed: "a − a × c" is the same computation
// with f = −c, because round-to-nearest is symmetric, so (−c) × a is exactly −(c × a) and
// adding it is exactly subtracting c × a. f = 0 leaves a as it was, bit for bit (a is never
// zero), which spares a branch for the items that change nothing.
inline constexpr std::array<Extended, 2> kBeer{-0.2L, 0};
inline constexpr std::array<Extended, 4> kSnack{-0.2L, -0.1L, -0.05L, 0};
inline constexpr std::array<Extended, 2> kSex{0, -0.2L};
inline constexpr std::array<Extended, 4> kLevel{-0.25L, -0.15L, -0.1L, 0.1L};
inline constexpr std::array<Extended, 3> kSmoking{-0.03L, 0, -0.06L};
inline constexpr std::array<Extended, 3> kHangover{0, -0.05L, 0.05L};
inline constexpr std::array<Extended, 3> kPlace{0, -0.03L, 0.1L};
// Item 2 halves a: a ÷ 2 and a − a × 0.5 both give a / 2 without any rounding.
inline constexpr std::array<Extended, 3> kSpan{0, 0.5L, -0.5L};

// Step 1 stores its quotient at once, so the table holds the stored doubles. The compiler
// folds long double arithmetic in the target's own 64-bit format with the same rounding as the
// x87; the differential test checks every entry against MPFR.
inline constexpr int kMinStrength = 4, kMaxStrength = 96;
inline constexpr auto kFirstEstimate = [] {
    constexpr std::array<Extended, 3> dividend{10000, 24000, 29000};
    std::array<std::array<double, kMaxStrength - kMinStrength + 1>, 3> table{};
    for (std::size_t e = 0; e < dividend.size(); ++e) {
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

// p = f × a, then a + p, each rounded to extended, then stored.
inline double plusShare(double a, Extended f) {
    const Extended p = f * a;
    return static_cast<double>(a + p);
}

inline std::size_t at(int value, int min) {
    return static_cast<std::size_t>(value - min);
}

} // namespace native_detail

// Stateless and unchecked: the caller has checked the inputs (checkInputs).
class NativeSteps {
public:
    double effect(int effect, int strength) const {
        using namespace native_detail;
        return kFirstEstimate[static_cast<std::size_t>(effect)][at(strength, kMinStrength)];
    }
    double beer(double a, int item) const { return option(a, native_detail::kBeer, item); }
    double snack(double a, int item) const { return option(a, native_detail::kSnack, item); }
    double sex(double a, int item) const { return option(a, native_detail::kSex, item); }
    double level(double a, int item) const { return option(a, native_detail::kLevel, item); }

    // Four tests made one after the other, each storing a before the next; ages 19 to 59 pass
    // two of them and get 0.9 × age added twice.
    double age(double a, int age) const {
        using namespace native_detail;
        const AgeTerms &t = kAgeTerms[at(age, kMinAge)];
        if (age <= 18) {
            a = static_cast<double>(a + t.share * a);
        }
        if (age > 18) {
            a = static_cast<double>(a + t.years);
        }
        if (age < 60) {
            a = static_cast<double>(a + t.years);
        }
        if (age >= 60) {
            a = static_cast<double>(a - t.share * a);
        }
        return a;
    }

    double smoking(double a, int item) const { return option(a, native_detail::kSmoking, item); }
    double hangover(double a, int item) const { return option(a, native_detail::kHangover, item); }
    double place(double a, int item) const { return option(a, native_detail::kPlace, item); }
    double span(double a, int item) const { return option(a, native_detail::kSpan, item); }

    double weight(double a, int weight) const {
        using namespace native_detail;
        return plusShare(a, kWeightShare[at(weight, kMinWeight)]);
    }

private:
    template <std::size_t N>
    static double option(double a, const std::array<native_detail::Extended, N> &f, int item) {
        return native_detail::plusShare(a, f[static_cast<std::size_t>(item)]);
    }
};

} // namespace calc
