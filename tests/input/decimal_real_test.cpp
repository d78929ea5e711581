#include "input/decimal_real.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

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

// Chooses a German C locale (a decimal comma): an installed one, else one made from the
// system's locale sources into dir (found there through LOCPATH). Null when neither works.
const char* ChooseGermanLocale(const test_support::TempDir& dir) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
    if (const char* chosen = std::setlocale(LC_ALL, name)) return chosen;
  }
  if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return nullptr;
  const std::string made = (dir.Path() / "de_DE.UTF-8").string();
  const std::string command = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  ::setenv("LOCPATH", dir.Path().c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8");
}

TEST(DecimalToDouble, IgnoresTheCLocale) {
  const test_support::TempDir dir;
  const char* chosen = ChooseGermanLocale(dir);
  if (!chosen) GTEST_SKIP() << "no German locale on this machine";
  ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
  EXPECT_EQ(input::DecimalToDouble("1.5"), 1.5);
  EXPECT_EQ(input::DecimalToDouble("2.675e1"), 26.75);
  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
}

}  // namespace
