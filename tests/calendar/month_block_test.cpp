/*
 * Tests the text block that shows one month as seven weekday rows of six week columns, and the
 * cache that keeps such blocks. Each cell holds a two-character day and a mark: '^' for a holiday,
 * '*' for a special day, a blank otherwise. A block is built from a CalendarState with the year's
 * facts, a HolidayTable whose Days are already set for that year, and a month. Some tests compare
 * whole blocks, others look up single marks through Cell and MarkOf.
 */
#include "calendar/month_block.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar/date_arithmetic.h"
#include "calendar/holidays.h"

namespace calendar {
namespace {

using calendar::CalendarState;
using calendar::HolidayTable;

using BlockRows = std::array<std::array<const char*, 6>, 7>;

// Facts must belong to CurrentYear, so both are set here from the same year.
CalendarState StateOf(int16_t year) {
  CalendarState state;
  state.CurrentYear = year;
  state.Facts = calendar::ComputeYearFacts(year);
  return state;
}

// An untouched table makes PrepareHolidays use the built-in codes, so Days then holds the keys of
// the given year.
HolidayTable BuiltInHolidays(int16_t year) {
  HolidayTable table;
  calendar::PrepareHolidays(table, year);
  return table;
}

// Holidays of the test's own day keys, by row 1 ... 25.
HolidayTable KeyTable(const std::vector<std::pair<int, std::string>>& keys) {
  // The keys go straight into Days without PrepareHolidays, so a test can also supply malformed
  // ones. Rules and the counters of empty rows keep their defaults.
  HolidayTable table;
  table.FileLoaded = true;
  for (const auto& [row, key] : keys) table.Days[row - 1] = key;
  return table;
}

// Cell of weekday 1 ... 7 and week 1 ... 6.
std::string Cell(const std::string& block, int weekday, int week) {
  // A row takes 37 characters: 18 for its six cells, then a newline and 18 backspaces. Weekday 3
  // in week 1 starts at 74, and the last cell starts at 222 + 15 = 237 and ends the block at 240.
  return block.substr(static_cast<std::size_t>(37 * (weekday - 1) + 3 * (week - 1)), 3);
}

void ExpectRows(const std::string& block, const BlockRows& expected) {
  // A failed ASSERT leaves only this helper, and it keeps substr from throwing on a block that is
  // too short.
  ASSERT_EQ(block.size(), kMonthBlockLength);
  for (int weekday = 1; weekday <= 7; ++weekday) {
    for (int week = 1; week <= 6; ++week) {
      EXPECT_EQ(Cell(block, weekday, week), expected[weekday - 1][week - 1])
          << WeekdayNames[weekday - 1] << ", week " << week;
    }
  }
}

// The mark of a day of the month, found through the civil calendar's weekday.
char MarkOf(const std::string& block, int16_t year, int16_t month, int16_t day) {
  const std::chrono::year_month_day first{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{1}};
  const int firstWeekday =
      static_cast<int>(std::chrono::weekday{std::chrono::sys_days{first}}.iso_encoding());
  // Counts cells from 0, starting at Monday of the first week. May 2024 starts on weekday 3, so
  // day 30 has position 31, which is weekday 31 % 7 + 1 = 4 in week 31 / 7 + 1 = 5.
  const int position = day + firstWeekday - 2;
  return Cell(block, position % 7 + 1, position / 7 + 1)[2];
}

TEST(BuildMonthBlock, May2024WithBuiltInHolidays) {
  // The outer rows are Monday to Sunday and the inner columns are weeks. 1 May is a fixed date;
  // the 9th, 20th and 30th lie 39, 50 and 60 days after Easter, 31 March.
  const BlockRows expected = {{
      {"   ", " 6 ", "13 ", "20^", "27 ", "   "},
      {"   ", " 7 ", "14 ", "21 ", "28 ", "   "},
      {" 1^", " 8 ", "15 ", "22 ", "29 ", "   "},
      {" 2 ", " 9^", "16 ", "23 ", "30^", "   "},
      {" 3 ", "10 ", "17 ", "24 ", "31 ", "   "},
      {" 4 ", "11 ", "18 ", "25 ", "   ", "   "},
      {" 5 ", "12 ", "19 ", "26 ", "   ", "   "},
  }};
  ExpectRows(BuildMonthBlock(StateOf(2024), BuiltInHolidays(2024), 5), expected);
}

// 31 days from a Sunday: all six columns.
TEST(BuildMonthBlock, March2020UsesSixColumns) {
  // Day 31 has position 31 + 7 - 2 = 36, which is Tuesday of week 6. No day is marked: Easter is
  // 12 April, so Shrove Tuesday already fell on 25 February.
  const BlockRows expected = {{
      {"   ", " 2 ", " 9 ", "16 ", "23 ", "30 "},
      {"   ", " 3 ", "10 ", "17 ", "24 ", "31 "},
      {"   ", " 4 ", "11 ", "18 ", "25 ", "   "},
      {"   ", " 5 ", "12 ", "19 ", "26 ", "   "},
      {"   ", " 6 ", "13 ", "20 ", "27 ", "   "},
      {"   ", " 7 ", "14 ", "21 ", "28 ", "   "},
      {" 1 ", " 8 ", "15 ", "22 ", "29 ", "   "},
  }};
  ExpectRows(BuildMonthBlock(StateOf(2020), BuiltInHolidays(2020), 3), expected);
}

// 28 days from a Monday: four full columns; Shrove Tuesday is a special day.
TEST(BuildMonthBlock, February2021FillsFourColumns) {
  // Easter 2021 is 4 April, and 47 days earlier is the 16th. The two unused columns must still be
  // there as blanks, since the block's length is fixed.
  const BlockRows expected = {{
      {" 1 ", " 8 ", "15 ", "22 ", "   ", "   "},
      {" 2 ", " 9 ", "16*", "23 ", "   ", "   "},
      {" 3 ", "10 ", "17 ", "24 ", "   ", "   "},
      {" 4 ", "11 ", "18 ", "25 ", "   ", "   "},
      {" 5 ", "12 ", "19 ", "26 ", "   ", "   "},
      {" 6 ", "13 ", "20 ", "27 ", "   ", "   "},
      {" 7 ", "14 ", "21 ", "28 ", "   ", "   "},
  }};
  ExpectRows(BuildMonthBlock(StateOf(2021), BuiltInHolidays(2021), 2), expected);
}

// Every month of every year: length, separators, and each day in the cell of its civil
// weekday and week, with blanks everywhere else.
TEST(BuildMonthBlock, LayoutAgreesWithCivilCalendarForEveryMonth) {
  // Without any keys the third character of each cell stays blank, so the comparison below checks
  // the layout alone.
  const HolidayTable none = KeyTable({});
  std::string separator = "\n" + std::string(18, '\b');
  for (int year = 0; year <= 9999; ++year) {
    const CalendarState state = StateOf(static_cast<int16_t>(year));
    for (int16_t month = 1; month <= 12; ++month) {
      const std::string block = BuildMonthBlock(state, none, month);
      ASSERT_EQ(block.size(), kMonthBlockLength) << month << '/' << year;
      for (std::size_t row = 0; row < 6; ++row) {
        ASSERT_EQ(block.substr(37 * row + 18, 19), separator) << month << '/' << year;
      }
      // Six rows of 37 characters and a last row of 18 without a separator make 240. The blanks
      // that are not overwritten below are the unused cells and the mark positions.
      std::string expected(240, ' ');
      for (std::size_t row = 0; row < 6; ++row) expected.replace(37 * row + 18, 19, separator);
      const std::chrono::year_month ym{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)}};
      const auto first = std::chrono::sys_days{ym / 1};
      const auto last = std::chrono::sys_days{ym / std::chrono::last};
      const int firstWeekday = static_cast<int>(std::chrono::weekday{first}.iso_encoding());
      for (auto date = first; date <= last; date += std::chrono::days{1}) {
        const int day = static_cast<int>((date - first).count()) + 1;
        const int weekday = static_cast<int>(std::chrono::weekday{date}.iso_encoding());
        // The week counts from 0 here, unlike in Cell. 31 March 2020 gives 36 / 7 = 5, and with
        // weekday 2 its cell starts at 37 + 15 = 52.
        const int week = (day + firstWeekday - 2) / 7;
        const std::size_t at = static_cast<std::size_t>(37 * (weekday - 1) + 3 * week);
        expected[at] = day < 10 ? ' ' : static_cast<char>('0' + day / 10);
        expected[at + 1] = static_cast<char>('0' + day % 10);
      }
      ASSERT_EQ(block, expected) << month << '/' << year;
    }
  }
}

TEST(BuildMonthBlock, MarksOf2024) {
  const CalendarState state = StateOf(2024);
  const HolidayTable holidays = BuiltInHolidays(2024);
  const std::string november = BuildMonthBlock(state, holidays, 11);
  EXPECT_EQ(MarkOf(november, 2024, 11, 20), '^');  // day of repentance and prayer
  EXPECT_EQ(MarkOf(november, 2024, 11, 24), '^');  // last Sunday before Advent
  EXPECT_EQ(MarkOf(november, 2024, 11, 1), '^');
  // The day after a holiday has to stay blank, so a mark set one cell too far would show.
  EXPECT_EQ(MarkOf(november, 2024, 11, 2), ' ');
  const std::string february = BuildMonthBlock(state, holidays, 2);
  EXPECT_EQ(MarkOf(february, 2024, 2, 13), '*');  // Shrove Tuesday
  EXPECT_EQ(MarkOf(february, 2024, 2, 29), ' ');
}

// Outside the Easter years only the fixed dates of the built-in set are marked.
TEST(BuildMonthBlock, OnlyFixedDatesIn1499And2400) {
  // The pairs are day and month, in the order used by the lookup below.
  const std::set<std::pair<int, int>> fixed = {{1, 1},   {1, 5}, {3, 10}, {25, 12}, {26, 12},
                                               {31, 10}, {6, 1}, {15, 8}, {1, 11}};
  for (const int16_t year : {1499, 2400}) {
    const CalendarState state = StateOf(year);
    const HolidayTable holidays = BuiltInHolidays(year);
    for (int16_t month = 1; month <= 12; ++month) {
      const std::string block = BuildMonthBlock(state, holidays, month);
      for (int16_t day = 1; day <= calendar::MonthLength(month, year); ++day) {
        const char expected = fixed.count({day, month}) != 0 ? '^' : ' ';
        EXPECT_EQ(MarkOf(block, year, month, day), expected) << day << '.' << month << '.' << year;
      }
    }
  }
}

TEST(BuildMonthBlock, FirstMatchingRowDecidesTheMark) {
  struct Case {
    std::vector<std::pair<int, std::string>> keys;
    char expected;
  };
  // Rows 1 to 22 give '^' and rows 23 to 25 give '*'. When both sections name the day, the lower
  // row wins; the second case only swaps the order of the list, which KeyTable undoes by storing
  // each key under its row. A key must equal the whole day key, so a missing or extra character is
  // no match.
  const std::vector<Case> cases = {
      {{{5, " 1 5"}, {23, " 1 5"}}, '^'},  // in both sections
      {{{23, " 1 5"}, {5, " 1 5"}}, '^'},
      {{{23, " 1 5"}}, '*'},
      {{{22, " 1 5"}}, '^'},
      {{{25, " 1 5"}}, '*'},
      {{{1, "0105"}}, ' '},  // a leading zero is no day key
      {{{1, " 105"}}, ' '},
      {{{1, " 1 5 "}}, ' '},
      {{{1, " 1 "}}, ' '},
      {{{1, std::string(1, '\0') + "1 5"}}, ' '},  // a movable row outside the Easter years
      {{}, ' '},
  };
  const CalendarState state = StateOf(2024);
  for (const Case& c : cases) {
    const std::string block = BuildMonthBlock(state, KeyTable(c.keys), 5);
    EXPECT_EQ(MarkOf(block, 2024, 5, 1), c.expected) << c.keys.front().second;
  }
}

// Keys of days a month does not have mark nothing and do not spill into other cells.
TEST(BuildMonthBlock, KeysOfMissingDaysMarkNothing) {
  // Comparing the whole block with one built without keys also catches a mark that lands in a
  // wrong cell. February 2023 has 28 days, so days 29, 30 and 0 have no cell; the same key "29 2"
  // does mark a day in 2024.
  const std::string plain = BuildMonthBlock(StateOf(2023), KeyTable({}), 2);
  EXPECT_EQ(BuildMonthBlock(StateOf(2023), KeyTable({{1, "29 2"}, {2, "30 2"}, {3, " 0 2"}}), 2),
            plain);
  const std::string leap = BuildMonthBlock(StateOf(2024), KeyTable({{1, "29 2"}}), 2);
  EXPECT_EQ(MarkOf(leap, 2024, 2, 29), '^');
}

TEST(MonthCache, BuildsOnFirstUseAndKeepsTheBlockUntilCleared) {
  MonthCache cache;
  for (int16_t month = 1; month <= 12; ++month) EXPECT_TRUE(cache.Empty(month));

  const CalendarState state2024 = StateOf(2024);
  const HolidayTable holidays2024 = BuiltInHolidays(2024);
  // The reference is read only before ClearMonthCache is called, so the test does not depend on
  // what clearing does to the string behind it.
  const std::string& may = cache.CachedMonthBlock(state2024, holidays2024, 5);
  EXPECT_EQ(may, BuildMonthBlock(state2024, holidays2024, 5));
  EXPECT_FALSE(cache.Empty(5));
  EXPECT_TRUE(cache.Empty(4));

  // A filled entry is returned as it was built, whatever the state says now.
  const CalendarState state2025 = StateOf(2025);
  const HolidayTable holidays2025 = BuiltInHolidays(2025);
  // The entry is found by month alone, so whoever changes the year or the holidays must clear the
  // cache first. May starts on a Wednesday in 2024 and on a Thursday in 2025, so the two blocks
  // differ and the old one can be told apart.
  EXPECT_EQ(cache.CachedMonthBlock(state2025, holidays2025, 5),
            BuildMonthBlock(state2024, holidays2024, 5));

  cache.ClearMonthCache();
  for (int16_t month = 1; month <= 12; ++month) EXPECT_TRUE(cache.Empty(month));
  EXPECT_EQ(cache.CachedMonthBlock(state2025, holidays2025, 5),
            BuildMonthBlock(state2025, holidays2025, 5));
}

TEST(Names, WeekdaysAndMonths) {
  // Index 0 is Monday, so an ISO weekday needs 1 subtracted before the lookup; months work the
  // same way.
  EXPECT_EQ(WeekdayNames[0], "Montag");
  EXPECT_EQ(WeekdayNames[3], "Donnerstag");
  EXPECT_EQ(WeekdayNames[6], "Sonntag");
  EXPECT_EQ(MonthNames[0], "Januar");
  EXPECT_EQ(MonthNames[2], "Maerz");
  EXPECT_EQ(MonthNames[11], "Dezember");
  // "Donnerstag" uses all 10 characters, so the limit leaves no room for a longer name.
  for (const std::string_view name : WeekdayNames) EXPECT_LE(name.size(), 10u);
  for (const std::string_view name : MonthNames) EXPECT_LE(name.size(), 10u);
}

}  // namespace
}  // namespace calendar
