#include "calendar/holiday_rules_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/holidays.h"

namespace calendar {
namespace {

std::vector<std::string> BuiltInLines() {
  return {BuiltInRules().begin(), BuiltInRules().end()};
}

// 25 lines: holiday rows, then the special rows.
std::vector<std::string> Lines(std::vector<std::string> holiday, std::vector<std::string> special) {
  holiday.resize(22, "0000");
  special.resize(3, "0000");
  holiday.insert(holiday.end(), special.begin(), special.end());
  return holiday;
}

// Equal keys, except that rows matching no day (first character 0) may differ after it.
void ExpectSameMarks(const HolidayTable& a, const HolidayTable& b, int16_t year) {
  for (int row = 0; row < kHolidayRows; ++row) {
    if (!a.Days[row].empty() && a.Days[row][0] == '\0') {
      EXPECT_TRUE(!b.Days[row].empty() && b.Days[row][0] == '\0') << year << " row " << row + 1;
    } else {
      EXPECT_EQ(a.Days[row], b.Days[row]) << year << " row " << row + 1;
    }
  }
}

TEST(ReadHolidayLines, BuiltInCodesGiveTheSameMarksAsNoFile) {
  HolidayTable file;
  EXPECT_EQ(ReadHolidayLines(file, BuiltInLines()), 25);
  EXPECT_TRUE(file.FileLoaded);
  EXPECT_EQ(file.EmptyHolidayRows, 6);
  EXPECT_EQ(file.EmptySpecialRows, 2);
  for (const int16_t year : {0, 1499, 1500, 2024, 2025, 2399, 2400}) {
    HolidayTable builtIn;
    PrepareHolidays(builtIn, year);
    PrepareHolidays(file, year);
    ExpectSameMarks(file, builtIn, year);
    EXPECT_EQ(file.Rules, builtIn.Rules) << year;
  }
}

TEST(ReadHolidayLines, UsesAtMostTwentyFiveLines) {
  std::vector<std::string> lines = BuiltInLines();
  for (int extra = 0; extra < 5; ++extra) lines.push_back("O+01");
  HolidayTable table;
  EXPECT_EQ(ReadHolidayLines(table, lines), 25);
  EXPECT_EQ(table.Days[24], "0000");
  EXPECT_EQ(table.EmptySpecialRows, 2);
}

// A short file: the rows of the missing lines become "0000", the counters stay as read.
TEST(ReadHolidayLines, ShortFilesFillTheMissingRows) {
  struct Case {
    std::size_t lineCount;
    int16_t emptyHolidayRows;
    int16_t emptySpecialRows;
  };
  const std::vector<Case> cases = {{24, 6, 1}, {23, 6, 0}, {16, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = BuiltInLines();
    lines.resize(c.lineCount);
    HolidayTable table;
    EXPECT_EQ(ReadHolidayLines(table, lines), static_cast<int16_t>(c.lineCount));
    EXPECT_EQ(table.EmptyHolidayRows, c.emptyHolidayRows) << c.lineCount;
    EXPECT_EQ(table.EmptySpecialRows, c.emptySpecialRows) << c.lineCount;
    for (std::size_t row = c.lineCount; row < kHolidayRows; ++row) {
      EXPECT_EQ(table.Days[row], "0000") << c.lineCount << " lines, row " << row + 1;
    }
    EXPECT_EQ(table.Rules, table.Days);
  }
}

TEST(ReadHolidayLines, TakesTheFirstFourCharactersOfEachLine) {
  HolidayTable table;
  ReadHolidayLines(table,
                   Lines({"2412 2024 Heiligabend", "O+1", "12", "", "0105", "o+01   x"}, {"O-47"}));
  EXPECT_EQ(table.Rules[0], "2412");
  EXPECT_EQ(table.Rules[1], "O+1");
  EXPECT_EQ(table.Rules[2], "12");
  EXPECT_EQ(table.Rules[3], "");
  EXPECT_EQ(table.Rules[4], "0105");
  EXPECT_EQ(table.Rules[5], "o+01");
  EXPECT_EQ(table.EmptyHolidayRows, 16);
  EXPECT_EQ(table.EmptySpecialRows, 2);

  PrepareHolidays(table, 2024);
  EXPECT_EQ(table.Days[0], "2412");
  EXPECT_EQ(table.Days[1], " 1 4");  // a shorter number still works
  EXPECT_EQ(table.Days[2], "12");
  EXPECT_EQ(table.Days[5], " 1 4");
  EXPECT_EQ(table.Days[22], "13 2");  // special row evaluated despite empty holiday rows
}

// A "0000" line before a rule goes to its section's end; later lines may land on it.
TEST(ReadHolidayLines, EmptyRowBeforeARuleMovesToTheSectionEnd) {
  std::vector<std::string> holiday = {" 1 1", "0000", " 1 5"};
  for (int line = 4; line <= 21; ++line) holiday.push_back(" 6 1");
  holiday.push_back("O+39");  // line 22 lands on row 22, which the "0000" line took
  HolidayTable table;
  ReadHolidayLines(table, Lines(holiday, {"0000", "O-47", "0000"}));

  EXPECT_EQ(table.Days[1], "");  // no line wrote row 2
  EXPECT_EQ(table.Days[2], " 1 5");
  EXPECT_EQ(table.Days[21], "O+39");
  EXPECT_EQ(table.EmptyHolidayRows, 1);
  // Line 23 took row 25, line 24 wrote row 24, line 25 then replaced it with "0000".
  EXPECT_EQ(table.Days[22], "");
  EXPECT_EQ(table.Days[23], "0000");
  EXPECT_EQ(table.Days[24], "0000");
  EXPECT_EQ(table.EmptySpecialRows, 2);

  // Row 22 lies among the empty rows and is not evaluated: Ascension marks nothing.
  PrepareHolidays(table, 2024);
  EXPECT_EQ(table.Days[21], "O+39");
}

}  // namespace
}  // namespace calendar
