#pragma once

#include <cmath>
#include <cstdint>

namespace calc {

// Step 12: the stored double to the nearest whole number, a half going to the even neighbour.
// Spelt out instead of std::nearbyint, which obeys whatever rounding mode the calling thread
// has set.
inline std::int64_t nearestWhole(double a)
{
    const double whole = std::floor(a);
    const double fraction = a - whole; // exact: a and its floor differ by less than one
    auto n = static_cast<std::int64_t>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && n % 2 != 0)) {
        ++n;
    }
    return n;
}

} // namespace calc
