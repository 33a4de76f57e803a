/*
 * Runs steps 1 to 5 for every combination of their six inputs at compile time, so that estimate()
 * can start from a lookup and go on with age.
 */
#include "native_steps.h"

namespace calc::native_detail {

// The extern declaration in the header gives this constexpr array external linkage; without it the
// name would be local to this unit.
constexpr std::array<double, kThroughLevelCount> kThroughLevel = [] {
    const NativeSteps steps;
    std::array<double, kThroughLevelCount> table{};
    for (int effect = 0; effect < 3; ++effect) {
        for (int strength = kMinStrength; strength <= kMaxStrength; ++strength) {
            const double a1 = steps.effect(effect, strength);
            for (int beer = 0; beer < 2; ++beer) {
                const double a2 = steps.beer(a1, beer);
                for (int snack = 0; snack < 4; ++snack) {
                    const double a3 = steps.snack(a2, snack);
                    for (int sex = 0; sex < 2; ++sex) {
                        const double a4 = steps.sex(a3, sex);
                        for (int level = 0; level < 4; ++level) {
                            // Level varies fastest: strength 5 with every item 0 lands in slot 1 ×
                            // 2 × 4 × 2 × 4 = 64.
                            table[throughLevelIndex(effect, strength, beer, snack, sex, level)] =
                                steps.level(a4, level);
                        }
                    }
                }
            }
        }
    }
    return table;
}();

} // namespace calc::native_detail
