#include "calendar/date_shift.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "calendar/civil_date.h"

namespace calendar {
namespace {

using testing::Date;

Date Shifted(Date date, int16_t n) {
  ShiftDate(date.day, date.month, date.year, n);
  return date;
}

TEST(ShiftDate, EdgeCases) {
  struct Case {
    Date from;
    int16_t n;
    Date expected;
  };
  const std::vector<Case> cases = {
      {{29, 2, 2024}, 1, {1, 3, 2024}},        {{29, 2, 2024}, -1, {28, 2, 2024}},
      {{29, 2, 2024}, 0, {29, 2, 2024}},       {{29, 2, 2024}, 365, {28, 2, 2025}},
      {{29, 2, 2024}, -366, {28, 2, 2023}},    {{29, 2, 2000}, 1461, {29, 2, 2004}},
      {{31, 12, 2023}, 1, {1, 1, 2024}},       {{1, 1, 2024}, -1, {31, 12, 2023}},
      {{31, 3, 2024}, -40, {20, 2, 2024}},     {{31, 1, 1900}, 29, {1, 3, 1900}},
      {{30, 1, 1900}, 30, {1, 3, 1900}},       {{1, 3, 2024}, -366, {1, 3, 2023}},
      {{28, 2, 2023}, 366, {29, 2, 2024}},     {{24, 12, 2023}, 0, {24, 12, 2023}},
      {{31, 3, 2024}, -29, {2, 3, 2024}},      {{5, 3, 2024}, -29, {5, 2, 2024}},
      {{31, 12, 2024}, -99, {23, 9, 2024}},    {{1, 1, 1}, 32767, {18, 9, 90}},
      {{31, 12, 9999}, -32768, {14, 4, 9910}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shifted(c.from, c.n), c.expected) << c.from << " + " << c.n;
  }
}

// Every shift of up to 400 days from the first and last day of each month of years that
// stress leap rules and the ends of the range, against the civil calendar.
TEST(ShiftDate, AgreesWithCivilCalendar) {
  for (const int16_t year : {0, 1, 1582, 1900, 2000, 2023, 2024, 9998}) {
    for (int16_t month = 1; month <= 12; ++month) {
      const auto last = static_cast<int16_t>(testing::DaysInMonth(month, year));
      for (const int16_t day : {int16_t{1}, last}) {
        const Date from{day, month, year};
        for (int n = -400; n <= 400; ++n) {
          const Date expected =
              testing::FromSysDays(testing::ToSysDays(from) + std::chrono::days{n});
          if (expected.year < 0) continue;  // the leap rule's formula holds from year 0 on
          ASSERT_EQ(Shifted(from, static_cast<int16_t>(n)), expected) << from << " + " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace calendar
