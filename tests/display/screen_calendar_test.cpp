// The screen calendar and the year dialog, run through the main menu on the scripted
// machine.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/program_fixture.h"
#include "support/screen_picture.h"

namespace {

using test_support::ExpectScreen;
using test_support::ProgramTest;

// Screen positions of the calendar: header on row 7 from column 43, weekday rows 9 to 15,
// week cells of three characters from column 43.
std::string Cell(const test_support::ProgramFixture& f, int weekday, int week) {
  return f.Text(43 + 3 * (week - 1), 8 + weekday, 3);
}

class ScreenCalendarTest : public ProgramTest {};

TEST_F(ScreenCalendarTest, ShowsTodaysMonthWithLegendWeekdaysAndFrame) {
  SetDate(1993, 3, 5);
  Run("xA");
  // The legend from column 5, the calendar's frame from column 38; 1 March 1993 was a
  // Monday, 5 March a Friday.
  ExpectScreen(Screen(), {.column = 5, .row = 6, .width = 58, .height = 12}, R"(
                                 ┌───────────────────────┐
                                 │    Maerz 1993         │
  Blättern:                      │                       │
  ~~~~~~~~~                      │ Mo  1  8 15 22 29     │
  Jahr:   ↑  ↓                   │ Di  2  9 16 23 30     │
                                 │ Mi  3 10 17 24 31     │
  Monat:  ←  →                   │ Do  4 11 18 25        │
                                 │ Fr  5 12 19 26        │
  J)ahr                          │ Sa  6 13 20 27        │
                                 │ So  7 14 21 28        │
                                 │                       │
                                 └───────────────────────┘
)");
  EXPECT_EQ(Attr(5, 7), 0x70);
  EXPECT_EQ(Attr(20, 15), 0x70);
  EXPECT_EQ(Attr(38, 6), 0x0A);
  EXPECT_TRUE(Cursor().hidden);
}

TEST_F(ScreenCalendarTest, RightFromDecemberShowsJanuaryOfTheNextYearWithItsHolidays) {
  SetDate(2024, 12, 10);
  Run("xA<snap><Right>");
  // Inside the calendar's frame: 1 December 2024 was a Sunday, so Christmas falls in the
  // fifth week.
  constexpr test_support::ScreenArea kMonth{.column = 39, .row = 7, .width = 23, .height = 9};
  ExpectScreen(Snapshots().at(0), kMonth, R"(
    Dezember 2024

 Mo     2  9 16 23 30
 Di     3 10 17 24 31
 Mi     4 11 18 25^
 Do     5 12 19 26^
 Fr     6 13 20 27
 Sa     7 14 21 28
 So  1  8 15 22 29
)");
  // 1 January 2025 a Wednesday, Epiphany a Monday.
  ExpectScreen(Screen(), kMonth, R"(
    Januar 2025

 Mo     6^13 20 27
 Di     7 14 21 28
 Mi  1^ 8 15 22 29
 Do  2  9 16 23 30
 Fr  3 10 17 24 31
 Sa  4 11 18 25
 So  5 12 19 26
)");
  Run("xA<Right><Left>");
  EXPECT_EQ(Text(43, 7, 13), "Dezember 2024");
}

TEST_F(ScreenCalendarTest, ControlKeysBrowseLikeTheArrows) {
  SetDate(2024, 5, 1);
  Run("xA<C-d><C-x><C-s><C-e>");
  EXPECT_EQ(Text(43, 7, 8), "Mai 2024");
  Run("xA<C-x>");
  EXPECT_EQ(Text(43, 7, 8), "Mai 2025");
  Run("xA<Up>");
  EXPECT_EQ(Text(43, 7, 8), "Mai 2023");
}

TEST_F(ScreenCalendarTest, BrowsingStopsAtTheYearLimits) {
  SetDate(0, 1, 1);
  Run("xA<Up><Left>");
  EXPECT_EQ(Text(43, 7, 8), "Januar 0");
  EXPECT_EQ(Cell(*this, 6, 1), " 1^");  // 1 January of year 0, a Saturday and a holiday
  SetDate(9999, 12, 31);
  Run("xA<Down><Right>");
  EXPECT_EQ(Text(43, 7, 13), "Dezember 9999");
  EXPECT_EQ(Cell(*this, 5, 5), "31 ");  // a Friday in the fifth week
}

TEST_F(ScreenCalendarTest, ShorterMonthNameLeavesNoTraceOfTheLongerOne) {
  SetDate(2024, 9, 1);
  Run("xA<Left><Left><Left><Left>");
  EXPECT_EQ(Text(43, 7, 17), "Mai 2024         ");
}

TEST_F(ScreenCalendarTest, OtherKeysChangeNothingAndDoNotBeep) {
  SetDate(2024, 5, 1);
  Run("xA<snap><Enter>5x<scan:106><F2><Home>");
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(Screen(), Snapshots().at(0));
}

TEST_F(ScreenCalendarTest, EscReturnsToTheMainMenuAndRestoresTheScreen) {
  SetDate(2024, 5, 1);
  const auto outcome = Run("x<snap>A<Esc>");
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_EQ(Screen().rows, Snapshots().at(0).rows);
}

TEST_F(ScreenCalendarTest, YearSelectionFromTheCalendarKeepsTheMonth) {
  SetDate(1993, 3, 5);
  Run("xAj2000<Enter>");
  EXPECT_EQ(Text(43, 7, 10), "Maerz 2000");
  EXPECT_EQ(Cell(*this, 3, 1), " 1 ");  // 1 March 2000 was a Wednesday
}

// A year text typed with leading zeros is longer than the one browsing writes after it;
// the header then looks as it does when that month is shown straight away.
struct HeaderCase {
  const char* name;
  int year, month;     // today's date at the start
  const char* keys;    // from the start of the program to the header under test
  const char* header;  // what row 7 shows from column 43
  int shownYear, shownMonth;
};

std::ostream& operator<<(std::ostream& out, const HeaderCase& c) {
  return out << c.keys;
}

class MonthHeaderTest : public test_support::ProgramFixture,
                        public ::testing::TestWithParam<HeaderCase> {
 public:
  using ProgramFixture::Run;
};

TEST_P(MonthHeaderTest, LeavesNoTraceOfALongerYearText) {
  const HeaderCase& c = GetParam();
  SetDate(c.shownYear, c.shownMonth, 1);
  Run("xA");
  const test_support::ScreenSnapshot straight = Screen();
  SetDate(c.year, c.month, 10);
  Run(c.keys);
  const std::string header = c.header;
  EXPECT_EQ(Text(43, 7, 14), header + std::string(14 - header.size(), ' ')) << ScreenUtf8();
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(Text(column, 7, 1), straight.Text(column, 7, 1)) << "column " << column;
    EXPECT_EQ(Attr(column, 7), straight.Attr(column, 7)) << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(AfterTheYearDialog, MonthHeaderTest,
                         ::testing::Values(HeaderCase{"Up_from_0005", 2024, 9, "xAJ0005<Enter><Up>",
                                                      "September 4", 4, 9},
                                           HeaderCase{"Right_from_December_0000", 2024, 12,
                                                      "xAJ0000<Enter><Right>", "Januar 1", 1, 1},
                                           HeaderCase{"main_menu_dialog_then_Down", 2024, 12,
                                                      "xJ0005<Enter>A<Down>", "Dezember 6", 6, 12}),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                           return std::string(info.param.name);
                         });

class YearDialogTest : public ProgramTest {};

TEST_F(YearDialogTest, ShowsThePromptAndTheYearInAFramedWindow) {
  SetDate(1993, 3, 5);
  Run("xJ");
  ExpectScreen(Screen(), {.column = 3, .row = 16, .width = 30, .height = 9}, R"(
┌────────────────────────────┐
│                            │
│    Jahr? 1993              │
│                            │
│                            │
│                            │
│                            │
│                            │
└────────────────────────────┘
)");
  EXPECT_EQ(Attr(3, 16), 0x0B);
  EXPECT_EQ(Cursor().column, 14);
  EXPECT_EQ(Cursor().row, 18);
  EXPECT_FALSE(Cursor().hidden);
}

TEST_F(YearDialogTest, TypedYearWithLeadingZerosIsShownAsTyped) {
  SetDate(1993, 3, 5);
  Run("xJ0088<Enter>A");
  EXPECT_EQ(Text(43, 7, 10), "Maerz 0088");
  Run("xJ0088<Enter>A<Right>");
  EXPECT_EQ(Text(43, 7, 10), "April 0088");
  Run("xJ0088<Enter>A<Down>");
  EXPECT_EQ(Text(43, 7, 9), "Maerz 89 ");
}

TEST_F(YearDialogTest, LeavingTheFieldAtOnceKeepsTheYear) {
  SetDate(1993, 3, 5);
  Run("xJ<Enter>A");
  EXPECT_EQ(Text(43, 7, 10), "Maerz 1993");
}

TEST_F(YearDialogTest, TheExtremeYearsAreAccepted) {
  Run("xJ0000<Enter>A");
  EXPECT_EQ(Text(43, 7, 10), "Maerz 0000");
  Run("xJ9999<Enter>A");
  EXPECT_EQ(Text(43, 7, 10), "Maerz 9999");
}

}  // namespace
