/*
 * Checks the year facts, month lengths, month offsets and weekdays of the date arithmetic against
 * std::chrono and against fixed values. The exhaustive tests walk the years 0 to 9999 and use
 * ASSERT, so the first wrong date ends the test instead of printing thousands of failures. The
 * tables cover what std::chrono has no counterpart for, such as the century code and the month
 * offsets.
 */
#include "calendar/date_arithmetic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "calendar/civil_date.h"

namespace calendar {
namespace {

using testing::Date;
using testing::DaysInMonth;
using testing::IsoWeekday;

TEST(Sign, OfNegativeZeroPositive) {
  EXPECT_EQ(Sign(-32768), -1);
  EXPECT_EQ(Sign(-1), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(1), 1);
  EXPECT_EQ(Sign(32767), 1);
}

TEST(Abs, KeepsTheMagnitudeOfTheSmallestNumber) {
  // 32768 does not fit int16_t, so a result narrowed to that type would turn negative and fail
  // here.
  EXPECT_EQ(Abs(-32768), 32768);
  EXPECT_EQ(Abs(-1), 1);
  EXPECT_EQ(Abs(0), 0);
  EXPECT_EQ(Abs(32767), 32767);
}

TEST(ComputeYearFacts, KnownYears) {
  struct Case {
    int16_t year;
    int16_t centuryCode;
    int16_t leap;
    int16_t jan1Weekday;
  };
  // The expected century codes follow the century modulo 4: 15, 19 and 99 leave 3 and have code 1,
  // 16 and 20 leave 0 and have code 7, 21 leaves 1 and has code 5.
  const std::vector<Case> cases = {
      {2024, 7, 1, 1}, {2023, 7, 0, 7}, {2000, 7, 1, 6}, {1900, 1, 0, 1}, {0, 7, 1, 6},
      {1, 7, 0, 1},    {9999, 1, 0, 5}, {1500, 1, 0, 1}, {1600, 7, 1, 6}, {2100, 5, 0, 5},
  };
  for (const Case& c : cases) {
    const YearFacts facts = ComputeYearFacts(c.year);
    EXPECT_EQ(facts.CenturyCode, c.centuryCode) << c.year;
    EXPECT_EQ(facts.Leap, c.leap) << c.year;
    EXPECT_EQ(facts.Jan1Weekday, c.jan1Weekday) << c.year;
  }
}

// Every year of the program's range against the proleptic Gregorian calendar.
TEST(ComputeYearFacts, AgreesWithCivilCalendarForEveryYear) {
  for (int year = 0; year <= 9999; ++year) {
    const YearFacts facts = ComputeYearFacts(static_cast<int16_t>(year));
    const Date jan1{1, 1, static_cast<int16_t>(year)};
    ASSERT_EQ(facts.Jan1Weekday, IsoWeekday(jan1)) << year;
    ASSERT_EQ(facts.Leap, std::chrono::year{year}.is_leap() ? 1 : 0) << year;
  }
}

TEST(MonthLength, AgreesWithCivilCalendarForEveryMonthOfEveryYear) {
  for (int year = 0; year <= 9999; ++year) {
    // The leap flag comes from ComputeYearFacts, so MonthLengthInYear is tested with the value
    // that callers would pass on.
    const int16_t leap = ComputeYearFacts(static_cast<int16_t>(year)).Leap;
    for (int16_t month = 1; month <= 12; ++month) {
      const int expected = DaysInMonth(month, year);
      ASSERT_EQ(MonthLength(month, static_cast<int16_t>(year)), expected) << month << '/' << year;
      ASSERT_EQ(MonthLengthInYear(month, leap), expected) << month << '/' << year;
    }
  }
}

TEST(MonthLength, TwentyNinthOfFebruary) {
  for (const int16_t year : {0, 1600, 2000, 2024}) EXPECT_EQ(MonthLength(2, year), 29) << year;
  for (const int16_t year : {1900, 2023, 2100}) EXPECT_EQ(MonthLength(2, year), 28) << year;
}

// The weekday of every day of every year: covers MonthOffset and WeekdayInYear together.
TEST(WeekdayOf, AgreesWithCivilCalendarForEveryDay) {
  // The loop counts in sys_days and stops before 1.1.10000, so the stepping does not depend on the
  // arithmetic under test.
  auto days = testing::ToSysDays({1, 1, 0});
  const auto end = testing::ToSysDays({1, 1, 10000});
  for (; days < end; days += std::chrono::days{1}) {
    const Date date = testing::FromSysDays(days);
    const int expected = static_cast<int>(std::chrono::weekday{days}.iso_encoding());
    ASSERT_EQ(WeekdayOf(date.day, date.month, date.year), expected) << date;
  }
}

TEST(WeekdayInYear, UsesTheGivenFacts) {
  const YearFacts facts = ComputeYearFacts(2024);
  // With 1 January on weekday 1 and December's leap offset 27, 31 December gives 1 + 27 + 30 = 58,
  // which leaves 2 modulo 7.
  EXPECT_EQ(WeekdayInYear(31, 12, facts.Leap, facts.Jan1Weekday), 2);  // Tuesday
  EXPECT_EQ(WeekdayInYear(29, 2, facts.Leap, facts.Jan1Weekday), 4);   // Thursday
  EXPECT_EQ(WeekdayOf(31, 12, 9999), 5);
  EXPECT_EQ(WeekdayOf(1, 1, 1500), 1);
  EXPECT_EQ(WeekdayOf(15, 10, 1582), 5);
}

TEST(MonthOffset, ValuesForCommonAndLeapYears) {
  // Each offset sums the days beyond 28 of the months before it and is not reduced modulo 7: April
  // has 3 + 0 + 3 = 6. A leap year adds 1 from March on.
  const std::array<int16_t, 12> common = {0, 3, 3, 6, 8, 11, 13, 16, 19, 21, 24, 26};
  const std::array<int16_t, 12> leap = {0, 3, 4, 7, 9, 12, 14, 17, 20, 22, 25, 27};
  for (int16_t month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthOffsetInYear(month, 0), common[month - 1]) << month;
    EXPECT_EQ(MonthOffsetInYear(month, 1), leap[month - 1]) << month;
    EXPECT_EQ(MonthOffset(month, 2023), common[month - 1]) << month;
    EXPECT_EQ(MonthOffset(month, 2024), leap[month - 1]) << month;
  }
}

}  // namespace
}  // namespace calendar
