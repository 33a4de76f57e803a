#pragma once

// Internal to calc and to its tests, benchmark and sweep.
//
// A binary floating-point number of Bits significand bits on GNU MPFR, every operation rounded
// to nearest with ties to even. At 64 bits it is the x87 extended arithmetic the steps are
// defined in, on any processor and compiler and whatever rounding mode the thread has set; at 53
// it is plain double arithmetic. It behaves as a value, like long double, so the steps are
// written once for both.

#include <mpfr.h>

namespace calc {

template <mpfr_prec_t Bits> class MpfrNumber {
    static_assert(Bits >= 53, "a double must convert exactly");

public:
    explicit MpfrNumber(double value)
        : MpfrNumber()
    {
        mpfr_set_d(v_, value, MPFR_RNDN);
    }
    explicit MpfrNumber(int value)
        : MpfrNumber()
    {
        mpfr_set_si(v_, value, MPFR_RNDN);
    }
    // The decimal read straight into Bits bits: the nearest such number to it, not the double
    // nearest to it.
    explicit MpfrNumber(const char *decimal)
        : MpfrNumber()
    {
        mpfr_set_str(v_, decimal, 10, MPFR_RNDN);
    }
    MpfrNumber(const MpfrNumber &other)
        : MpfrNumber()
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
    }
    MpfrNumber &operator=(const MpfrNumber &other)
    {
        mpfr_set(v_, other.v_, MPFR_RNDN);
        return *this;
    }

    // Rounded to the nearest double, ties to even.
    explicit operator double() const { return mpfr_get_d(v_, MPFR_RNDN); }

    friend MpfrNumber operator+(const MpfrNumber &x, const MpfrNumber &y)
    {
        MpfrNumber sum;
        mpfr_add(sum.v_, x.v_, y.v_, MPFR_RNDN);
        return sum;
    }
    friend MpfrNumber operator-(const MpfrNumber &x, const MpfrNumber &y)
    {
        MpfrNumber difference;
        mpfr_sub(difference.v_, x.v_, y.v_, MPFR_RNDN);
        return difference;
    }
    friend MpfrNumber operator*(const MpfrNumber &x, const MpfrNumber &y)
    {
        MpfrNumber product;
        mpfr_mul(product.v_, x.v_, y.v_, MPFR_RNDN);
        return product;
    }
    friend MpfrNumber operator/(const MpfrNumber &x, const MpfrNumber &y)
    {
        MpfrNumber quotient;
        mpfr_div(quotient.v_, x.v_, y.v_, MPFR_RNDN);
        return quotient;
    }
    // A whole divisor is taken exactly, as long double arithmetic takes it.
    friend MpfrNumber operator/(const MpfrNumber &x, int y)
    {
        MpfrNumber quotient;
        mpfr_div_si(quotient.v_, x.v_, y, MPFR_RNDN);
        return quotient;
    }

private:
    MpfrNumber()
    {
        mpfr_custom_init(significand_, Bits);
        mpfr_custom_init_set(v_, MPFR_ZERO_KIND, 0, Bits, significand_);
    }

    // The significand lives in the object, as a long double's does: a number costs no allocation,
    // and nothing is left to free.
    mp_limb_t significand_[(Bits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    mpfr_t v_;
};

} // namespace calc
