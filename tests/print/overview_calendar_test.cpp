/*
 * Checks the year overview, a page of 35 lines: the heading, an empty line, four bands of a name
 * line and seven weekday lines, and a closing rule. One test compares 2024 with a complete
 * expected page; the others vary the year's shape, the way its number is written and the output
 * medium. OverviewLine gives a line without its end and OverviewLineEnd supplies that end, while
 * OverviewBytes gives the whole page. Only the closing line's end depends on the medium.
 */
#include "print/overview_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "print/print_output.h"
#include "print/test_year.h"

namespace print {
namespace {

using testing::TestYear;

// The overview of 2024 with the built-in holidays (Easter on 31 March), up to and including
// the closing line's first line end.
constexpr std::string_view kOverview2024 =
    "                         ***  2024  ***\r\n"
    "\r\n"
    "-------Januar---------------Februar--------------Maerz----------\r\n"
    "|Mo 1^ 8 15 22 29    |Mo    5 12 19 26    |Mo    4 11 18 25    |\r\n"
    "|Di 2  9 16 23 30    |Di    6 13*20 27    |Di    5 12 19 26    |\r\n"
    "|Mi 3 10 17 24 31    |Mi    7 14 21 28    |Mi    6 13 20 27    |\r\n"
    "|Do 4 11 18 25       |Do 1  8 15 22 29    |Do    7 14 21 28    |\r\n"
    "|Fr 5 12 19 26       |Fr 2  9 16 23       |Fr 1  8 15 22 29^   |\r\n"
    "|Sa 6^13 20 27       |Sa 3 10 17 24       |Sa 2  9 16 23 30    |\r\n"
    "|So 7 14 21 28       |So 4 11 18 25       |So 3 10 17 24 31    |\r\n"
    "-------April----------------Mai------------------Juni-----------\r\n"
    "|Mo 1^ 8 15 22 29    |Mo    6 13 20^27    |Mo    3 10 17 24    |\r\n"
    "|Di 2  9 16 23 30    |Di    7 14 21 28    |Di    4 11 18 25    |\r\n"
    "|Mi 3 10 17 24       |Mi 1^ 8 15 22 29    |Mi    5 12 19 26    |\r\n"
    "|Do 4 11 18 25       |Do 2  9^16 23 30^   |Do    6 13 20 27    |\r\n"
    "|Fr 5 12 19 26       |Fr 3 10 17 24 31    |Fr    7 14 21 28    |\r\n"
    "|Sa 6 13 20 27       |Sa 4 11 18 25       |Sa 1  8 15 22 29    |\r\n"
    "|So 7 14 21 28       |So 5 12 19 26       |So 2  9 16 23 30    |\r\n"
    "-------Juli-----------------August---------------September------\r\n"
    "|Mo 1  8 15 22 29    |Mo    5 12 19 26    |Mo    2  9 16 23 30 |\r\n"
    "|Di 2  9 16 23 30    |Di    6 13 20 27    |Di    3 10 17 24    |\r\n"
    "|Mi 3 10 17 24 31    |Mi    7 14 21 28    |Mi    4 11 18 25    |\r\n"
    "|Do 4 11 18 25       |Do 1  8 15^22 29    |Do    5 12 19 26    |\r\n"
    "|Fr 5 12 19 26       |Fr 2  9 16 23 30    |Fr    6 13 20 27    |\r\n"
    "|Sa 6 13 20 27       |Sa 3 10 17 24 31    |Sa    7 14 21 28    |\r\n"
    "|So 7 14 21 28       |So 4 11 18 25       |So 1  8 15 22 29    |\r\n"
    "-------Oktober--------------November-------------Dezember-------\r\n"
    "|Mo    7 14 21 28    |Mo    4 11 18 25    |Mo    2  9 16 23 30 |\r\n"
    "|Di 1  8 15 22 29    |Di    5 12 19 26    |Di    3 10 17 24 31 |\r\n"
    "|Mi 2  9 16 23 30    |Mi    6 13 20^27    |Mi    4 11 18 25^   |\r\n"
    "|Do 3^10 17 24 31^   |Do    7 14 21 28    |Do    5 12 19 26^   |\r\n"
    "|Fr 4 11 18 25       |Fr 1^ 8 15 22 29    |Fr    6 13 20 27    |\r\n"
    "|Sa 5 12 19 26       |Sa 2  9 16 23 30    |Sa    7 14 21 28    |\r\n"
    "|So 6 13 20 27       |So 3 10 17 24^      |So 1  8 15 22 29    |\r\n"
    "----------------------------------------------------------------\r\n";

TEST(OverviewCalendarTest, WholeYear2024ToTheTextFile) {
  const TestYear year(2024);
  // The constant stops after the closing line's first CR LF, so the second one, which leaves an
  // empty line in the text file, is added here.
  EXPECT_EQ(OverviewBytes(year.Year(), OutputMedium::kTextFile),
            std::string(kOverview2024) + "\r\n");
}

TEST(OverviewCalendarTest, PrinterEndsTheClosingLineWithLineFeedFirst) {
  const TestYear year(2024);
  const std::string bytes = OverviewBytes(year.Year(), OutputMedium::kPrinter);
  // Stops the test on output too short to split; otherwise size() - 3 would wrap round and the
  // second substr would throw.
  ASSERT_GE(bytes.size(), 3u);
  // The last two characters of the constant, the CR LF after the rule, are dropped because the
  // printer gets a bare line feed there instead.
  EXPECT_EQ(bytes.substr(0, bytes.size() - 3), kOverview2024.substr(0, kOverview2024.size() - 2));
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\n\r\n");
}

TEST(OverviewCalendarTest, BandLinesAreSixtyFourColumnsInEveryYearShape) {
  // A leap year starting on Monday, a common year starting on Sunday, a year without Easter.
  for (const int16_t y : {2024, 2023, 800, 0, 9999}) {
    const TestYear year(y);
    for (int16_t line = 3; line <= kOverviewLines; ++line) {
      EXPECT_EQ(OverviewLine(year.Year(), line).size(), kOverviewWidth) << y << " line " << line;
    }
    EXPECT_EQ(OverviewLine(year.Year(), 2), "");
  }
}

TEST(OverviewCalendarTest, HeadingKeepsTheStarsEndingInColumnThirty) {
  // The second argument is the year as text. The heading prints it as given, so year 800 can
  // appear as 0800 or 800.
  const TestYear selected(800, "0800");
  EXPECT_EQ(OverviewLine(selected.Year(), 1), std::string(25, ' ') + "***  0800  ***");
  const TestYear browsed(800, "800");
  const std::string heading = OverviewLine(browsed.Year(), 1);
  EXPECT_EQ(heading, std::string(25, ' ') + "***  800  ***");
  // 25 blanks, 5 columns of stars and gap, 3 digits and 5 more columns make 38. A shorter year
  // pulls in the right-hand stars and leaves the left ones in place; the heading is not centred
  // again.
  EXPECT_EQ(heading.size(), 38u);
  EXPECT_EQ(heading.substr(25, 5), "***  ");
}

TEST(OverviewCalendarTest, YearTextWithLeadingZerosChangesOnlyTheHeading) {
  const TestYear selected(800, "0800");
  const TestYear browsed(800, "800");
  for (int16_t line = 2; line <= kOverviewLines; ++line) {
    EXPECT_EQ(OverviewLine(selected.Year(), line), OverviewLine(browsed.Year(), line)) << line;
  }
}

TEST(OverviewCalendarTest, MonthStartingOnSundayReachesTheSixthWeekColumn) {
  // March 2020: day 1 heads the Sunday line, the other lines start blank, 31 stands in the
  // sixth week column of the Tuesday line.
  const TestYear year(2020);
  EXPECT_EQ(OverviewLine(year.Year(), 4).substr(42), "|Mo    2  9 16 23 30 |");
  EXPECT_EQ(OverviewLine(year.Year(), 5).substr(42), "|Di    3 10 17 24 31 |");
  EXPECT_EQ(OverviewLine(year.Year(), 10).substr(42), "|So 1  8 15 22 29    |");
}

TEST(OverviewCalendarTest, LineEnds) {
  EXPECT_EQ(OverviewLineEnd(1, OutputMedium::kPrinter), "\r\n");
  EXPECT_EQ(OverviewLineEnd(34, OutputMedium::kTextFile), "\r\n");
  EXPECT_EQ(OverviewLineEnd(35, OutputMedium::kPrinter), "\n\r\n");
  EXPECT_EQ(OverviewLineEnd(35, OutputMedium::kTextFile), "\r\n\r\n");
}

}  // namespace
}  // namespace print
