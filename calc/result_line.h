#pragma once

#include <cstdint>
#include <string>

namespace calc {

// The line the window shows under "Вы можете выпить:", e.g.
// "193 граммов при крепкости напитка 40°", as UTF-8. Both numbers in plain decimal digits: no
// sign for positive values, no grouping, no leading zeros, whatever the locale.
std::string resultLine(std::int64_t grams, int strength);

} // namespace calc
