#include "input/decimal_real.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <string_view>

namespace {

struct DecimalCase {
  std::string_view text;
  double value;
};

// Values whose nearest double the compiler computes from the same digits.
constexpr DecimalCase kCases[] = {
    {"0", 0.0},
    {"12", 12.0},
    {"1.5", 1.5},
    {"0.1", 0.1},
    {"2.675", 2.675},
    {"1e+5", 1e5},
    {"1E-5", 1e-5},
    {"65535.99999999999", 65535.99999999999},
    {"123456789012345678901234567890", 123456789012345678901234567890.0},
    {"1.7976931348623157e308", 1.7976931348623157e308},
    {"2.2250738585072014e-308", 2.2250738585072014e-308},
};

TEST(DecimalToDouble, GivesTheNearestDouble) {
  for (const DecimalCase& c : kCases) {
    EXPECT_EQ(input::DecimalToDouble(c.text), c.value) << c.text;
  }
}

TEST(DecimalToDouble, OutOfRangeIsHugeOrZero) {
  EXPECT_EQ(input::DecimalToDouble("1e999"), HUGE_VAL);
  EXPECT_EQ(input::DecimalToDouble("1.8e308"), HUGE_VAL);
  EXPECT_EQ(input::DecimalToDouble("1e-999"), 0.0);
  EXPECT_EQ(input::DecimalToDouble("1e-310"), 0.0);
}

struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

// A global locale with a decimal comma (the program's users' own) does not change the
// reading, in C++ or in C.
TEST(DecimalToDouble, IgnoresTheGlobalLocale) {
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  EXPECT_EQ(input::DecimalToDouble("1.5"), 1.5);
  EXPECT_EQ(input::DecimalToDouble("0.25e2"), 25.0);
  std::locale::global(before);
}

TEST(DecimalToDouble, IgnoresTheCLocale) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
    chosen = std::setlocale(LC_ALL, name);
    if (chosen) break;
  }
  if (!chosen) GTEST_SKIP() << "no German locale on this machine";
  EXPECT_EQ(input::DecimalToDouble("1.5"), 1.5);
  EXPECT_EQ(input::DecimalToDouble("2.675e1"), 26.75);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
