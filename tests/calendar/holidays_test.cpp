/*
 * Tests how holiday codes become day keys for a year. Easter Sunday and the Advent anchor are
 * checked first against independent calculations, then the key format, and then PrepareHolidays,
 * which reads the codes in Rules and writes the keys of the year to Days. The last tests use
 * tables of their own codes to pin down which spellings are read as numbers and which rows are
 * evaluated. Rows count from 1 in failure messages and from 0 in the arrays.
 */
#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/civil_date.h"
#include "calendar/holiday_table_builder.h"

namespace calendar {

// Both operators stand outside the unnamed namespace because GoogleTest's templates find them by
// argument-dependent lookup, which does not look into an unnamed namespace.
std::ostream& operator<<(std::ostream& out, const DayMonth& date) {
  return out << date.day << '.' << date.month << '.';
}

bool operator==(const DayMonth& a, const DayMonth& b) {
  return a.day == b.day && a.month == b.month;
}

namespace {

using testing::TableOfRules;

// Counts from 0, so this is row 8 in the failure messages and in the pairs given to BuiltInDays.
constexpr int kO_Plus01Row = 7;  // index of "O+01" in the built-in set

// Easter by the anonymous Gregorian algorithm (Meeus, Astronomical Algorithms, ch. 8).
DayMonth MeeusEaster(int year) {
  // For 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 214 % 30 = 4, i = 6, k = 0,
  // l = 40 % 7 = 5 and m = 0. The sum h + l + 114 is 123, so the month is 3 and the day 30 + 1 =
  // 31.
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // 114 is 3 * 31 + 21, so h + l = 0 gives 22 March, the earliest Easter, and larger sums carry
  // over into April. A nonzero m takes whole weeks off again.
  const int month = (h + l - 7 * m + 114) / 31;
  const int day = (h + l - 7 * m + 114) % 31 + 1;
  return {static_cast<int16_t>(day), static_cast<int16_t>(month)};
}

TEST(EasterSunday, AgreesWithMeeusForEveryYearOfItsRange) {
  for (int year = 1500; year <= 2399; ++year) {
    ASSERT_EQ(EasterSunday(static_cast<int16_t>(year)), MeeusEaster(year)) << year;
  }
}

TEST(EasterSunday, KnownDates) {
  struct Case {
    int16_t year;
    DayMonth easter;
  };
  // 1818 and 2285 have the earliest possible Easter, 22 March, and 2038 has the latest, 25 April.
  const std::vector<Case> cases = {{2000, {23, 4}}, {2008, {23, 3}}, {2024, {31, 3}},
                                   {2025, {20, 4}}, {1818, {22, 3}}, {2285, {22, 3}},
                                   {2038, {25, 4}}};
  for (const Case& c : cases) EXPECT_EQ(EasterSunday(c.year), c.easter) << c.year;
}

TEST(AdventAnchor, IsTheSundayOnOrBeforeChristmasEveInEveryYear) {
  for (int year = 0; year <= 9999; ++year) {
    const auto christmasEve = testing::ToSysDays({24, 12, static_cast<int16_t>(year)});
    const std::chrono::weekday weekday{christmasEve};
    // The difference of two chrono weekdays is 0 to 6 days, so the result never falls after 24
    // December. In 2024 that day is a Tuesday, 2 days after Sunday, which gives the 22nd; in 2023
    // it is itself a Sunday and stays.
    const auto sunday = christmasEve - (weekday - std::chrono::Sunday);
    const testing::Date expected = testing::FromSysDays(sunday);
    ASSERT_EQ(AdventAnchor(static_cast<int16_t>(year)), (DayMonth{expected.day, expected.month}))
        << year;
  }
  EXPECT_EQ(AdventAnchor(2023), (DayMonth{24, 12}));
  EXPECT_EQ(AdventAnchor(2024), (DayMonth{22, 12}));
  EXPECT_EQ(AdventAnchor(2025), (DayMonth{21, 12}));
}

TEST(DayKey, RightAlignsDayAndMonth) {
  // Day and month take two places each, padded with a blank and not with a zero. The padding keeps
  // keys apart: " 310" is 3 October, "31 1" is 31 January.
  EXPECT_EQ(DayKey(1, 5), " 1 5");
  EXPECT_EQ(DayKey(25, 12), "2512");
  EXPECT_EQ(DayKey(15, 8), "15 8");
  EXPECT_EQ(DayKey(3, 10), " 310");
  EXPECT_EQ(DayKey(31, 1), "31 1");
}

TEST(BuiltInRules, SectionsAndEmptyRows) {
  const auto& rules = BuiltInRules();
  EXPECT_EQ(rules[0], " 1 1");
  EXPECT_EQ(rules[kO_Plus01Row], "O+01");
  EXPECT_EQ(rules[22], "O-47");
  HolidayTable table;
  PrepareHolidays(table, 2024);
  EXPECT_EQ(table.EmptyHolidayRows, 6);
  EXPECT_EQ(table.EmptySpecialRows, 2);
  EXPECT_FALSE(table.FileLoaded);
  // PrepareHolidays was given an untouched table, so it has to fill in the built-in codes and both
  // counters of empty rows itself.
  for (int row = 0; row < kHolidayRows; ++row) EXPECT_EQ(table.Rules[row], rules[row]) << row;
}

using DayKeys = std::array<std::string, kHolidayRows>;

// Built-in rules, evaluated: the codes with the movable rows replaced.
DayKeys BuiltInDays(const std::vector<std::pair<int, std::string>>& movable) {
  DayKeys days;
  for (int row = 0; row < kHolidayRows; ++row) days[row] = BuiltInRules()[row];
  // The pairs number rows from 1, the array from 0.
  for (const auto& [row, key] : movable) days[row - 1] = key;
  return days;
}

TEST(PrepareHolidays, BuiltInKeysOf2024And2025) {
  struct Case {
    int16_t year;
    DayKeys days;
  };
  // In both years rows 7 to 11 lie -2, +1, +39, +50 and +60 days from Easter and row 23 lies 47
  // days before it. Rows 12 and 13 lie 28 and 32 days before the Advent anchor: 22 December 2024
  // gives 24 and 20 November.
  const std::vector<Case> cases = {
      {2024, BuiltInDays({{7, "29 3"},
                          {8, " 1 4"},
                          {9, " 9 5"},
                          {10, "20 5"},
                          {11, "30 5"},
                          {12, "2411"},
                          {13, "2011"},
                          {23, "13 2"}})},
      {2025, BuiltInDays({{7, "18 4"},
                          {8, "21 4"},
                          {9, "29 5"},
                          {10, " 9 6"},
                          {11, "19 6"},
                          {12, "2311"},
                          {13, "1911"},
                          {23, " 4 3"}})},
  };
  for (const Case& c : cases) {
    HolidayTable table;
    PrepareHolidays(table, c.year);
    for (int row = 0; row < kHolidayRows; ++row) {
      EXPECT_EQ(table.Days[row], c.days[row]) << c.year << " row " << row + 1;
    }
  }
}

// Outside 1500 ... 2399 the movable rows match no day; fixed dates stay.
TEST(PrepareHolidays, NoMovableHolidaysOutsideTheEasterYears) {
  for (const int16_t year : {0, 1499, 2400, 9999}) {
    HolidayTable table;
    PrepareHolidays(table, year);
    for (int row = 0; row < kHolidayRows; ++row) {
      const std::string_view code = BuiltInRules()[row];
      if (code[0] == 'O' || code[0] == 'A') {
        // Only the first character is replaced by a null character, and the rest of the code
        // stays. The string is built in two parts because one made from a literal starting with a
        // null character would be empty. Rows counted from Advent are blanked as well, although
        // AdventAnchor itself works in these years.
        EXPECT_EQ(table.Days[row], std::string(1, '\0') + std::string(code.substr(1)))
            << year << " row " << row + 1;
      } else {
        EXPECT_EQ(table.Days[row], code) << year << " row " << row + 1;
      }
    }
  }
  for (const int16_t year : {1500, 2399}) {
    HolidayTable table;
    PrepareHolidays(table, year);
    const DayMonth easter = MeeusEaster(year);
    const testing::Date monday = testing::FromSysDays(
        testing::ToSysDays({easter.day, easter.month, year}) + std::chrono::days{1});
    EXPECT_EQ(table.Days[kO_Plus01Row], DayKey(monday.day, monday.month)) << year;
  }
}

// Days start again from the codes on every call while no file was read.
TEST(PrepareHolidays, EveryCallStartsFromTheRules) {
  HolidayTable table;
  PrepareHolidays(table, 1499);
  PrepareHolidays(table, 2024);
  EXPECT_EQ(table.Days[kO_Plus01Row], " 1 4");
  PrepareHolidays(table, 2400);
  PrepareHolidays(table, 2025);
  EXPECT_EQ(table.Days[kO_Plus01Row], "21 4");

  // A table marked as loaded from a file must recover too: the 1499 call overwrites the first
  // character in Days, so the code for 2025 has to come from Rules, which stays "O+01".
  HolidayTable file = TableOfRules({"O+01"}, 0, 0);
  PrepareHolidays(file, 2024);
  PrepareHolidays(file, 1499);
  EXPECT_EQ(file.Days[0][0], '\0');
  PrepareHolidays(file, 2025);
  EXPECT_EQ(file.Days[0], "21 4");
  EXPECT_EQ(file.Rules[0], "O+01");
}

// The number of an "O" or "A" code in 2024 (Easter 31 March, Advent anchor 22 December).
TEST(PrepareHolidays, NumbersOfMovableRules) {
  struct Case {
    std::string code;
    std::string expectedKey;  // equal to the code when the number cannot be read
  };
  // Blanks may stand before the sign or number but not after them, the plus sign and leading zeros
  // are optional, and the letter's case does not matter. Keys carry no year, so a large number may
  // leave 2024: "O-99" reaches 23 December 2023 and "O999" 25 December 2026.
  const std::vector<Case> cases = {
      {"O+00", "31 3"}, {"O000", "31 3"}, {"O+01", " 1 4"}, {"o+01", " 1 4"}, {"O-02", "29 3"},
      {"O+1", " 1 4"},  {"O1", " 1 4"},   {"O  1", " 1 4"}, {"O -1", "30 3"}, {"O 12", "12 4"},
      {"O-99", "2312"}, {"O999", "2512"}, {"A-28", "2411"}, {"a-28", "2411"}, {"A+10", " 1 1"},
      {"A+00", "2212"}, {"O1 ", "O1 "},   {"O+ 1", "O+ 1"}, {"O", "O"},       {"O+", "O+"},
      {"O-", "O-"},     {"O  ", "O  "},   {"Oabc", "Oabc"}, {"O--1", "O--1"}, {"O+1x", "O+1x"},
      {"A1-", "A1-"},   {"X+01", "X+01"}, {"0105", "0105"}, {"", ""},
  };
  for (const Case& c : cases) {
    HolidayTable table = TableOfRules({c.code}, 0, 0);
    PrepareHolidays(table, 2024);
    EXPECT_EQ(table.Days[0], c.expectedKey) << "code \"" << c.code << "\"";
  }
}

// Only rows before each section's empty rows are evaluated, in both sections.
TEST(PrepareHolidays, EvaluatesOnlyRowsBeforeTheEmptyRows) {
  std::vector<std::string> rules(kHolidayRows, "O+01");
  HolidayTable table = TableOfRules(rules, 2, 1);
  PrepareHolidays(table, 2024);
  for (int row = 0; row < kHolidayRows; ++row) {
    // Of the 22 holiday rows the last 2 count as empty, which leaves indexes 0 to 19; of the 3
    // special rows the last one does, which leaves 22 and 23. The counters alone decide this,
    // since every row here holds a valid code.
    const bool evaluated = row < 20 || (row >= 22 && row < 24);
    EXPECT_EQ(table.Days[row], evaluated ? " 1 4" : "O+01") << "row " << row + 1;
  }
  // Unevaluated rows keep their text outside the Easter years too.
  table = TableOfRules(rules, 2, 1);
  PrepareHolidays(table, 1499);
  EXPECT_EQ(table.Days[19][0], '\0');
  EXPECT_EQ(table.Days[20], "O+01");
  EXPECT_EQ(table.Days[24], "O+01");
}

}  // namespace
}  // namespace calendar
