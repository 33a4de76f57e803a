#include "mpfr_steps.h"

// <cstdint> first: mpfr.h declares its intmax_t functions only when it has been seen.
#include <cstdint>

#include <mpfr.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

namespace calc {

namespace {

// A value of the working precision, initialised once and kept.
class Number {
public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    Number(mpfr_prec_t precision, const char *decimal)
        : Number(precision)
    {
        // The decimal read straight into the working precision: the nearest value of that
        // precision, never the double nearest to the decimal.
        mpfr_set_str(v_, decimal, 10, MPFR_RNDN);
    }
    ~Number() { mpfr_clear(v_); }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    Number(Number &&other) noexcept
        : Number(mpfr_get_prec(other.v_))
    {
        mpfr_swap(v_, other.v_);
    }

    mpfr_ptr operator*() { return v_; }

private:
    mpfr_t v_;
};

} // namespace

struct MpfrSteps::State {
    explicit State(mpfr_prec_t precision)
        : a(precision)
        , p(precision)
        , r(precision)
        , c0_2(precision, "0.2")
        , c0_1(precision, "0.1")
        , c0_05(precision, "0.05")
        , c0_25(precision, "0.25")
        , c0_15(precision, "0.15")
        , c0_001(precision, "0.001")
        , c0_9(precision, "0.9")
        , c0_03(precision, "0.03")
        , c0_06(precision, "0.06")
        , c0_5(precision, "0.5")
    {
        // Each step's input-only terms, worked out once by the same operations the steps would
        // do, since divisions cost the most here: step 1's quotients (stored doubles), the
        // age terms and weight ÷ 800.
        static constexpr unsigned long dividend[] = {10000, 24000, 29000};
        ageShare.reserve(kMaxAge - kMinAge + 1);
        ageYears.reserve(kMaxAge - kMinAge + 1);
        weightShare.reserve(kMaxWeight - kMinWeight + 1);
        for (std::size_t e = 0; e < firstEstimate.size(); ++e) {
            for (int s = kMinStrength; s <= kMaxStrength; ++s) {
                mpfr_set_ui(*r, dividend[e], MPFR_RNDN);
                mpfr_div_ui(*r, *r, static_cast<unsigned long>(s), MPFR_RNDN);
                firstEstimate[e][static_cast<std::size_t>(s - kMinStrength)] = store();
            }
        }
        for (int age = kMinAge; age <= kMaxAge; ++age) {
            const auto years = static_cast<unsigned long>(age);
            ageShare.emplace_back(precision);
            mpfr_mul_ui(*ageShare.back(), *c0_001, years, MPFR_RNDN); // q = age × 0.001
            ageYears.emplace_back(precision);
            mpfr_mul_ui(*ageYears.back(), *c0_9, years, MPFR_RNDN); // age × 0.9
        }
        for (int w = kMinWeight; w <= kMaxWeight; ++w) {
            weightShare.emplace_back(precision);
            mpfr_set_ui(*weightShare.back(), static_cast<unsigned long>(w), MPFR_RNDN);
            mpfr_div_ui(*weightShare.back(), *weightShare.back(), 800, MPFR_RNDN); // w ÷ 800
        }
    }

    static constexpr int kMinStrength = 4, kMaxStrength = 96, kMinAge = 15, kMaxAge = 90,
                         kMinWeight = 30, kMaxWeight = 180;

    // The running estimate enters a step exactly: every precision used here holds a double.
    // mpfr_set_d costs more than any operation of a step; a finite, non-zero double is its
    // 53-bit significand times a power of two, and setting that pair costs a third as much.
    void load(double value)
    {
        static_assert(std::numeric_limits<double>::is_iec559);
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const auto biasedExponent = static_cast<long>((bits >> 52) & 0x7FF);
        if (biasedExponent == 0 || biasedExponent == 0x7FF) { // zero, subnormal, inf, NaN
            mpfr_set_d(*a, value, MPFR_RNDN);
            return;
        }
        const std::uint64_t significand =
            (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        mpfr_set_uj_2exp(*a, significand, biasedExponent - 1075, MPFR_RNDN);
        if (bits >> 63 != 0) {
            mpfr_neg(*a, *a, MPFR_RNDN);
        }
    }
    // The step's result stored as the new running double, rounded once from the working value.
    double store() { return mpfr_get_d(*r, MPFR_RNDN); }

    // a − a × c: p = c × a, then a − p.
    double minusShare(double value, Number &c)
    {
        load(value);
        mpfr_mul(*p, *c, *a, MPFR_RNDN);
        mpfr_sub(*r, *a, *p, MPFR_RNDN);
        return store();
    }
    // a + a × c: p = c × a, then a + p.
    double plusShare(double value, Number &c)
    {
        load(value);
        mpfr_mul(*p, *c, *a, MPFR_RNDN);
        mpfr_add(*r, *a, *p, MPFR_RNDN);
        return store();
    }

    Number a, p, r; // the running estimate as loaded, a product, a step's result
    Number c0_2, c0_1, c0_05, c0_25, c0_15, c0_001, c0_9, c0_03, c0_06, c0_5;
    std::array<std::array<double, kMaxStrength - kMinStrength + 1>, 3> firstEstimate{};
    std::vector<Number> ageShare, ageYears, weightShare;
};

MpfrSteps::MpfrSteps(int precision)
{
    // The values met here stay between about 10 and 30 000, so the exponent range never
    // matters, and MPFR's default is far wider than the extended format's anyway. It is set to
    // the widest MPFR allows all the same, so that a narrower range left by earlier code on
    // this thread cannot clip a result.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    s_ = std::make_unique<State>(precision);
}

MpfrSteps::~MpfrSteps() = default;

double MpfrSteps::effect(int effect, int strength)
{
    return s_->firstEstimate[static_cast<std::size_t>(effect)]
                            [static_cast<std::size_t>(strength - State::kMinStrength)];
}

double MpfrSteps::beer(double a, int item)
{
    return item == 0 ? s_->minusShare(a, s_->c0_2) : a;
}

double MpfrSteps::snack(double a, int item)
{
    switch (item) {
    case 0:
        return s_->minusShare(a, s_->c0_2);
    case 1:
        return s_->minusShare(a, s_->c0_1);
    case 2:
        return s_->minusShare(a, s_->c0_05);
    default:
        return a;
    }
}

double MpfrSteps::sex(double a, int item)
{
    return item == 1 ? s_->minusShare(a, s_->c0_2) : a;
}

double MpfrSteps::level(double a, int item)
{
    switch (item) {
    case 0:
        return s_->minusShare(a, s_->c0_25);
    case 1:
        return s_->minusShare(a, s_->c0_15);
    case 2:
        return s_->minusShare(a, s_->c0_1);
    case 3:
        return s_->plusShare(a, s_->c0_1);
    default:
        return a;
    }
}

// Four tests one after the other, each storing a before the next.
double MpfrSteps::age(double a, int age)
{
    State &s = *s_;
    Number &share = s.ageShare[static_cast<std::size_t>(age - State::kMinAge)];
    Number &years = s.ageYears[static_cast<std::size_t>(age - State::kMinAge)];
    if (age <= 18) {
        s.load(a);
        mpfr_mul(*s.p, *share, *s.a, MPFR_RNDN); // p = q × a
        mpfr_add(*s.r, *s.a, *s.p, MPFR_RNDN);   // a + p
        a = s.store();
    }
    if (age > 18) {
        s.load(a);
        mpfr_add(*s.r, *s.a, *years, MPFR_RNDN);
        a = s.store();
    }
    if (age < 60) {
        s.load(a);
        mpfr_add(*s.r, *s.a, *years, MPFR_RNDN);
        a = s.store();
    }
    if (age >= 60) {
        s.load(a);
        mpfr_mul(*s.p, *share, *s.a, MPFR_RNDN);
        mpfr_sub(*s.r, *s.a, *s.p, MPFR_RNDN);
        a = s.store();
    }
    return a;
}

double MpfrSteps::smoking(double a, int item)
{
    switch (item) {
    case 0:
        return s_->minusShare(a, s_->c0_03);
    case 2:
        return s_->minusShare(a, s_->c0_06);
    default:
        return a;
    }
}

double MpfrSteps::hangover(double a, int item)
{
    switch (item) {
    case 1:
        return s_->minusShare(a, s_->c0_05);
    case 2:
        return s_->plusShare(a, s_->c0_05);
    default:
        return a;
    }
}

double MpfrSteps::place(double a, int item)
{
    switch (item) {
    case 1:
        return s_->minusShare(a, s_->c0_03);
    case 2:
        return s_->plusShare(a, s_->c0_1);
    default:
        return a;
    }
}

double MpfrSteps::span(double a, int item)
{
    switch (item) {
    case 1:
        return s_->plusShare(a, s_->c0_5);
    case 2:
        s_->load(a);
        mpfr_div_ui(*s_->r, *s_->a, 2, MPFR_RNDN);
        return s_->store();
    default:
        return a;
    }
}

double MpfrSteps::weight(double a, int weight)
{
    State &s = *s_;
    s.load(a);
    Number &q = s.weightShare[static_cast<std::size_t>(weight - State::kMinWeight)];
    mpfr_mul(*s.p, *q, *s.a, MPFR_RNDN);   // p = q × a
    mpfr_add(*s.r, *s.a, *s.p, MPFR_RNDN); // a + p
    return s.store();
}

MpfrSteps &threadMpfrSteps()
{
    thread_local MpfrSteps steps(64);
    return steps;
}

bool mpfrIsThreadSafe()
{
    return mpfr_buildopt_tls_p() != 0;
}

} // namespace calc
