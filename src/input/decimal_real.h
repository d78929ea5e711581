#pragma once
// The value of a decimal real number text, whatever the locale of the program.
#include <string_view>

namespace input {

// The nearest double to digits, an unsigned decimal number (digits, an optional point with
// fraction digits, an optional exponent with its sign) as the number check has accepted it.
// A value too large for a double is HUGE_VAL; one too small for a normal double is 0.
double DecimalToDouble(std::string_view digits);

}  // namespace input
