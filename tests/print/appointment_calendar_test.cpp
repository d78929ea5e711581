/*
 * Checks the appointment calendar from the inside out: one day entry, one month column, a band
 * line of four columns, then the whole byte stream. Each test builds a TestYear and hands its
 * Year() to the print functions, whose strings are compared byte for byte. The last test relies on
 * AppointmentHeading to find where the bands begin, so a wrong heading length shifts every later
 * line it measures.
 */
#include "print/appointment_calendar.h"

#include <gtest/gtest.h>

#include <string>

#include "print/printed_year.h"
#include "print/test_year.h"

namespace print {
namespace {

using testing::TestYear;

// The cast to std::size_t needs n to be zero or more; -1 would become the largest size and the
// string constructor would throw.
std::string Ruled(int n) {
  return std::string(static_cast<std::size_t>(n), '_');
}
std::string Dotted(int n) {
  return std::string(static_cast<std::size_t>(n), '.');
}

// The expected text holds the day in two columns, a period, the mark or a blank, the weekday, and
// then as many filler characters as the call asks for, here 4.
struct DayEntryCase {
  const char* what;
  int16_t month;
  int16_t day;
  std::string expected;
};

TEST(DayEntryTest, FillFollowsWeekendAndHolidayMarkOnly) {
  TestYear year(2024);
  const DayEntryCase cases[] = {
      {"plain Tuesday", 9, 3, " 3. Di" + Ruled(4)},
      {"plain Sunday", 1, 7, " 7. So" + Dotted(4)},
      {"plain Saturday", 3, 2, " 2. Sa" + Dotted(4)},
      {"Wednesday marked ^", 5, 1, " 1.^Mi" + Dotted(4)},
      {"Tuesday marked * (Shrove Tuesday)", 2, 13, "13.*Di" + Ruled(4)},
  };
  for (const DayEntryCase& c : cases) {
    EXPECT_EQ(DayEntry(year.Year(), c.month, c.day, 4), c.expected) << c.what;
  }
  // Special rows 23 and 24: a Saturday and a Monday of February 2024.
  year.WithDayKeys({{23, " 3 2"}, {24, " 5 2"}});
  // The keys give day and month in two columns each, so " 3 2" is 3 February. The mark * leaves
  // the filler to the weekday, unlike ^, which brings dots even on a Wednesday.
  EXPECT_EQ(DayEntry(year.Year(), 2, 3, 4), " 3.*Sa" + Dotted(4));
  EXPECT_EQ(DayEntry(year.Year(), 2, 5, 4), " 5.*Mo" + Ruled(4));
}

TEST(DayEntryTest, DayCellIsBlankForDaysTheMonthDoesNotHave) {
  const TestYear common(2023);
  EXPECT_EQ(DayCell(common.Year(), 2, 28), "28 ");
  EXPECT_EQ(DayCell(common.Year(), 2, 29), "   ");
  const TestYear leap(2024);
  EXPECT_EQ(DayCell(leap.Year(), 2, 29), "29 ");
  EXPECT_EQ(DayCell(leap.Year(), 2, 30), "   ");
  EXPECT_EQ(DayCell(leap.Year(), 4, 31), "   ");
  EXPECT_EQ(DayCell(leap.Year(), 3, 31), "31 ");
}

TEST(AppointmentCalendarTest, HeadingWithTheSpacedYear) {
  const std::string stars = std::string(46, ' ') + std::string(18, '*');
  // The star lines end in column 64 (46 + 18), the year line in column 65 (45 + 20). Two bare line
  // feeds stand before the last CR LF.
  EXPECT_EQ(AppointmentHeading("2024"), stars + "\r\n" + std::string(45, ' ') +
                                            "***  2  0  2  4  ***\r\n" + stars + "\r\n\n\n\r\n");
  // The spaced year is right-aligned in 65 columns whatever its length.
  const std::string heading = AppointmentHeading("800");
  EXPECT_NE(heading.find("\r\n" + std::string(48, ' ') + "***  8  0  0  ***\r\n"),
            std::string::npos);
}

TEST(AppointmentCalendarTest, FebruaryColumnInLeapAndCommonYear) {
  const std::string blank(30, ' ');
  const TestYear common(2023);
  // A column is 30 wide: 6 for the day, 23 of filler and a closing blank. Days past the month's
  // end keep that width, or the months to the right would slip.
  EXPECT_EQ(AppointmentColumn(common.Year(), 2, 28), "28. Di" + Ruled(23) + " ");
  for (int16_t line = 29; line <= 31; ++line) {
    EXPECT_EQ(AppointmentColumn(common.Year(), 2, line), blank) << line;
    // Band 0 holds January to April, so February takes offsets 30 to 59.
    EXPECT_EQ(AppointmentBandLine(common.Year(), 0, line).substr(30, 30), blank) << line;
  }
  const TestYear leap(2024);
  EXPECT_EQ(AppointmentBandLine(leap.Year(), 0, 29), "29. Mo" + Ruled(23) + " " + "29. Do" +
                                                         Ruled(23) + " " + "29.^Fr" + Dotted(23) +
                                                         " " + "29. Mo" + Ruled(23) + " ");
  EXPECT_EQ(AppointmentColumn(leap.Year(), 2, 30), blank);
  EXPECT_EQ(AppointmentColumn(leap.Year(), 2, 31), blank);
}

TEST(AppointmentCalendarTest, MonthNamesLeadEachBand) {
  const TestYear year(2024);
  EXPECT_EQ(AppointmentBandLine(year.Year(), 2, 0),
            "      September               "
            "      Oktober                 "
            "      November                "
            "      Dezember                ");
  EXPECT_EQ(AppointmentBandLine(year.Year(), 0, 32), "");
  EXPECT_EQ(AppointmentBandLine(year.Year(), 1, 38), "");
}

TEST(AppointmentCalendarTest, WholeOutputShape) {
  const TestYear year(2024);
  const std::string bytes = AppointmentBytes(year.Year());
  const std::string heading = AppointmentHeading("2024");
  ASSERT_EQ(bytes.substr(0, heading.size()), heading);
  // Three bands of 39 lines: the names, 31 day lines of 120 columns, 7 empty lines.
  std::size_t at = heading.size();
  for (int16_t band = 0; band < 3; ++band) {
    for (int16_t line = 0; line < 39; ++line) {
      const std::size_t end = bytes.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      EXPECT_EQ(end - at, line <= 31 ? 120u : 0u) << band << " " << line;
      at = end + 2;
    }
  }
  // A band is 32 lines of 122 bytes and 7 of 2, or 3918 bytes; nothing may follow the third.
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

}  // namespace
}  // namespace print
