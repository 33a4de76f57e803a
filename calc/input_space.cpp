/*
 * Walks kInputRanges through its member pointers, so an entry added to that table is checked with
 * no change here.
 */
#include "input_space.h"

#include <stdexcept>
#include <string>

namespace calc {

void checkInputs(const DoseInputs &in)
{
    for (const InputRange &r : kInputRanges) {
        const int value = in.*r.field;
        // Both bounds are allowed: age 15 and 90 pass, 14 throws.
        if (value < r.min || value > r.max) {
            throw std::out_of_range("dose input " + std::string(r.name) + " is " +
                                    std::to_string(value) + ", outside its range " +
                                    std::to_string(r.min) + " to " + std::to_string(r.max));
        }
    }
}

} // namespace calc
