#pragma once

// Internal to calc and to its tests. Only in builds whose long double is the x87 extended format
// (TIRVEL_NATIVE_FLOAT), on x86 with GCC or Clang.

#include <cfenv>
#include <limits>

#if !((defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__))
#error "the x87 control word can be read only on x86, with GCC or Clang"
#endif
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double here must be the x87 extended format");

namespace calc {

// The thread's x87 control word, read and written as it stands.
inline unsigned short x87ControlWord()
{
    unsigned short control;
    __asm__ __volatile__("fnstcw %0" : "=m"(control));
    return control;
}

inline void setX87ControlWord(unsigned short control)
{
    __asm__ __volatile__("fldcw %0" : : "m"(control));
}

// Whether this thread's x87 control word is the one every thread starts in, which the steps are
// defined in: a 64-bit significand (precision control 11), rounding to nearest (rounding control
// 00) and every exception masked. Code loaded into the process can change it: graphics drivers on
// Windows have been known to drop the precision to 24 bits and fesetround changes the rounding,
// which would make long double results silently wrong; a library that unmasks an exception makes
// the first step that raises it (any inexact one, for the precision exception) end the program
// with SIGFPE.
inline bool x87InStandardMode()
{
    constexpr unsigned short kMasks = 0x003F, kPrecision = 0x0300, kRounding = 0x0C00;
    return (x87ControlWord() & (kMasks | kPrecision | kRounding)) == (kMasks | kPrecision);
}

// For its lifetime, the thread's floating-point environment is the one every thread starts in:
// x87 extended precision, rounding to nearest, every exception masked (the C library's default
// environment). Afterwards it is the caller's again, control and status words alike, so neither
// the caller's modes nor its exception flags change.
class StandardFloatingPointEnvironment {
public:
    StandardFloatingPointEnvironment()
    {
        std::fegetenv(&saved_);
        std::fesetenv(FE_DFL_ENV);
    }
    ~StandardFloatingPointEnvironment() { std::fesetenv(&saved_); }
    StandardFloatingPointEnvironment(const StandardFloatingPointEnvironment &) = delete;
    StandardFloatingPointEnvironment &operator=(const StandardFloatingPointEnvironment &) = delete;

private:
    std::fenv_t saved_;
};

// The compiler does not know that the environment changes at a call to fesetenv and may move
// arithmetic across it; this makes value be worked out, and stored, before the code that follows.
template <class T> void evaluatedHere(const T &value)
{
    __asm__ __volatile__("" : : "m"(value) : "memory");
}

} // namespace calc
