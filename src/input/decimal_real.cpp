#include "input/decimal_real.h"

#include <locale.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace input {

namespace {

// The C locale for the calling thread while it stands: strtod then reads the point as the
// decimal point whatever locale the program has chosen. (Streams with the classic locale
// would do the same, but bring the whole locale machinery into the program.)
class CNumbers {
 public:
  CNumbers() : c_(::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    if (c_ != static_cast<locale_t>(0)) previous_ = ::uselocale(c_);
  }
  ~CNumbers() {
    if (c_ == static_cast<locale_t>(0)) return;
    ::uselocale(previous_);
    ::freelocale(c_);
  }
  CNumbers(const CNumbers&) = delete;
  CNumbers& operator=(const CNumbers&) = delete;

 private:
  locale_t c_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

double DecimalToDouble(std::string_view digits) {
  const std::string text(digits);
  double value = 0;
  bool outOfRange = false;
  {
    const CNumbers numbers;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    outOfRange = end == text.c_str() || errno == ERANGE;
  }
  outOfRange = outOfRange || std::isinf(value) || (value != 0 && value < DBL_MIN);
  if (!outOfRange) return value;
  // A text of at most 255 characters leaves the range only through its exponent.
  const std::size_t exponent = digits.find_first_of("eE");
  const bool tiny = exponent != std::string_view::npos && exponent + 1 < digits.size() &&
                    digits[exponent + 1] == '-';
  return tiny ? 0.0 : HUGE_VAL;
}

}  // namespace input
