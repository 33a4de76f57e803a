#include "mpfr_steps.h"

#include <mpfr.h>

namespace calc {

namespace {

// A value of the working precision, initialised once and kept.
class Number {
public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
    Number(mpfr_prec_t precision, const char *decimal)
        : Number(precision) {
        // The decimal read straight into the working precision: the nearest value of that
        // precision, never the double nearest to the decimal.
        mpfr_set_str(v_, decimal, 10, MPFR_RNDN);
    }
    ~Number() { mpfr_clear(v_); }
    Number(const Number &) = delete;
    Number &operator=(const Number &) = delete;

    mpfr_ptr operator*() { return v_; }

private:
    mpfr_t v_;
};

} // namespace

struct MpfrSteps::State {
    explicit State(mpfr_prec_t precision)
        : a(precision)
        , p(precision)
        , q(precision)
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
        , c0_5(precision, "0.5") {}

    // The running estimate enters a step exactly: every precision used here holds a double.
    void load(double value) { mpfr_set_d(*a, value, MPFR_RNDN); }
    // The step's result stored as the new running double, rounded once from the working value.
    double store() { return mpfr_get_d(*r, MPFR_RNDN); }

    // a − a × c: p = c × a, then a − p.
    double minusShare(double value, Number &c) {
        load(value);
        mpfr_mul(*p, *c, *a, MPFR_RNDN);
        mpfr_sub(*r, *a, *p, MPFR_RNDN);
        return store();
    }
    // a + a × c: p = c × a, then a + p.
    double plusShare(double value, Number &c) {
        load(value);
        mpfr_mul(*p, *c, *a, MPFR_RNDN);
        mpfr_add(*r, *a, *p, MPFR_RNDN);
        return store();
    }

    Number a, p, q, r;
    Number c0_2, c0_1, c0_05, c0_25, c0_15, c0_001, c0_9, c0_03, c0_06, c0_5;
};

MpfrSteps::MpfrSteps(int precision) {
    // The values met here stay within a few powers of ten, so the exponent range can never
    // matter; it is set to MPFR's widest anyway so that nothing the thread did before can
    // narrow it below the extended format's.
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    s_ = std::make_unique<State>(precision);
}

MpfrSteps::~MpfrSteps() = default;

double MpfrSteps::effect(int effect, int strength) {
    static constexpr unsigned long dividend[] = {10000, 24000, 29000};
    mpfr_set_ui(*s_->r, dividend[effect], MPFR_RNDN);
    mpfr_div_ui(*s_->r, *s_->r, static_cast<unsigned long>(strength), MPFR_RNDN);
    return s_->store();
}

double MpfrSteps::beer(double a, int item) {
    return item == 0 ? s_->minusShare(a, s_->c0_2) : a;
}

double MpfrSteps::snack(double a, int item) {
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

double MpfrSteps::sex(double a, int item) {
    return item == 1 ? s_->minusShare(a, s_->c0_2) : a;
}

double MpfrSteps::level(double a, int item) {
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
double MpfrSteps::age(double a, int age) {
    State &s = *s_;
    const auto years = static_cast<unsigned long>(age);
    if (age <= 18) {
        s.load(a);
        mpfr_mul_ui(*s.q, *s.c0_001, years, MPFR_RNDN); // q = age × 0.001
        mpfr_mul(*s.p, *s.q, *s.a, MPFR_RNDN);          // p = q × a
        mpfr_add(*s.r, *s.a, *s.p, MPFR_RNDN);          // a + p
        a = s.store();
    }
    if (age > 18) {
        s.load(a);
        mpfr_mul_ui(*s.q, *s.c0_9, years, MPFR_RNDN);
        mpfr_add(*s.r, *s.a, *s.q, MPFR_RNDN);
        a = s.store();
    }
    if (age < 60) {
        s.load(a);
        mpfr_mul_ui(*s.q, *s.c0_9, years, MPFR_RNDN);
        mpfr_add(*s.r, *s.a, *s.q, MPFR_RNDN);
        a = s.store();
    }
    if (age >= 60) {
        s.load(a);
        mpfr_mul_ui(*s.q, *s.c0_001, years, MPFR_RNDN);
        mpfr_mul(*s.p, *s.q, *s.a, MPFR_RNDN);
        mpfr_sub(*s.r, *s.a, *s.p, MPFR_RNDN);
        a = s.store();
    }
    return a;
}

double MpfrSteps::smoking(double a, int item) {
    switch (item) {
    case 0:
        return s_->minusShare(a, s_->c0_03);
    case 2:
        return s_->minusShare(a, s_->c0_06);
    default:
        return a;
    }
}

double MpfrSteps::hangover(double a, int item) {
    switch (item) {
    case 1:
        return s_->minusShare(a, s_->c0_05);
    case 2:
        return s_->plusShare(a, s_->c0_05);
    default:
        return a;
    }
}

double MpfrSteps::place(double a, int item) {
    switch (item) {
    case 1:
        return s_->minusShare(a, s_->c0_03);
    case 2:
        return s_->plusShare(a, s_->c0_1);
    default:
        return a;
    }
}

double MpfrSteps::span(double a, int item) {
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

double MpfrSteps::weight(double a, int weight) {
    State &s = *s_;
    s.load(a);
    mpfr_set_ui(*s.q, static_cast<unsigned long>(weight), MPFR_RNDN);
    mpfr_div_ui(*s.q, *s.q, 800, MPFR_RNDN); // q = weight ÷ 800
    mpfr_mul(*s.p, *s.q, *s.a, MPFR_RNDN);   // p = q × a
    mpfr_add(*s.r, *s.a, *s.p, MPFR_RNDN);   // a + p
    return s.store();
}

MpfrSteps &threadMpfrSteps() {
    thread_local MpfrSteps steps(64);
    return steps;
}

bool mpfrIsThreadSafe() {
    return mpfr_buildopt_tls_p() != 0;
}

} // namespace calc
