#include "input/decimal_real.h"

#include <cfloat>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace input {

double DecimalToDouble(std::string_view digits) {
  // A stream in the classic locale reads the point as the decimal point and rounds to the
  // nearest double, as strtod does in the C locale, with every C++ library.
  std::istringstream in{std::string(digits)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  const bool outOfRange = in.fail() || std::isinf(value) || (value != 0 && value < DBL_MIN);
  if (!outOfRange) return value;
  // A text of at most 255 characters leaves the range only through its exponent.
  const std::size_t exponent = digits.find_first_of("eE");
  const bool tiny = exponent != std::string_view::npos && exponent + 1 < digits.size() &&
                    digits[exponent + 1] == '-';
  return tiny ? 0.0 : HUGE_VAL;
}

}  // namespace input
