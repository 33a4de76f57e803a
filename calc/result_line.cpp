#include "result_line.h"

#include <charconv>

namespace calc {

namespace {

void appendDecimal(std::string &out, std::int64_t value)
{
    char digits[24]; // room for any 64-bit value with its sign
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace

std::string resultLine(std::int64_t grams, int strength)
{
    // The source is UTF-8 and every compiler is told so (/utf-8 for MSVC), so these literals
    // are the UTF-8 bytes of the text; "°" is U+00B0.
    std::string line;
    line.reserve(80);
    appendDecimal(line, grams);
    line += " граммов";
    line += " при крепкости напитка ";
    appendDecimal(line, strength);
    line += "°";
    return line;
}

} // namespace calc
