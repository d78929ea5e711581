/*
 * Checks the month calendar in its two stages: MonthCalendarLines sets a month as short text
 * lines, and the picture functions blow each character up into a strip of dots. The tests put
 * their own font between the stages, so an expected row can be read straight from the character it
 * came from. The last test runs both stages and compares the whole output with the single lines.
 */
#include "print/month_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/banner_font.h"
#include "print/test_year.h"

namespace print {
namespace {

using testing::TestYear;

// A font of the test's own: the caret is a hat of dots, a blank is empty, any other
// character a block of dots whose fourth row is the character itself.
std::string PictureOf(char ch) {
  if (ch == ' ') return std::string(40, ' ');
  if (ch == '^') {
    return "  #  "
           " # # "
           "#   #"
           "     "
           "     "
           "     "
           "     "
           "     ";
  }
  std::string picture(40, '#');
  // Offset 15 is the start of the fourth row of 5.
  picture.replace(15, 5, std::string(5, ch));
  return picture;
}

std::vector<std::string> PicturesOf(std::string_view text) {
  std::vector<std::string> pictures;
  for (const char ch : text) pictures.push_back(PictureOf(ch));
  return pictures;
}

TEST(MonthCalendarTest, TextLinesOfSeptember) {
  const TestYear year(2024);
  const MonthTextLines lines = MonthCalendarLines(9, year.Year().Block(9));
  EXPECT_EQ(lines[0], "      September     ");
  EXPECT_EQ(lines[1], "Mo    2  9 16 23 30 ");
  // The first week's day needs one digit, as it is at most 7; each later day has two. A mark
  // column follows each day, giving 3 + 2 + 5 * 3 = 20 columns.
  EXPECT_EQ(lines[7], "So 1  8 15 22 29    ");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), kMonthTextWidth) << line;
}

TEST(MonthCalendarTest, HolidayMarkIsPrintedAsABigLetter) {
  const TestYear year(2024);
  const MonthTextLines lines = MonthCalendarLines(5, year.Year().Block(5));
  ASSERT_EQ(lines[3], "Mi 1^ 8 15 22 29    ");  // 1 May
  ASSERT_EQ(lines[4], "Do 2  9^16 23 30^   ");
  const std::vector<std::string> wednesday = PicturesOf(lines[3]);
  // Strips 4 to 6 are the digit 1, the caret and a blank.
  EXPECT_EQ(MonthCalendarPictureLine(wednesday, 1, false).substr(18, 18),
            "##### "
            "  #   "
            "      ");
  EXPECT_EQ(MonthCalendarPictureLine(wednesday, 1, false).substr(24, 6), "  #   ");
  EXPECT_EQ(MonthCalendarPictureLine(wednesday, 3, false).substr(24, 6), "#   # ");
  // A plain day's mark is a blank picture.
  const std::vector<std::string> thursday = PicturesOf(lines[4]);
  for (int16_t row = 1; row <= kPictureRows; ++row) {
    EXPECT_EQ(MonthCalendarPictureLine(thursday, row, false).substr(24, 6), "      ") << row;
  }
}

TEST(MonthCalendarTest, GraphicsTurnsOnlyDotsIntoFullBlocks) {
  const std::string picture =
      "#####"
      "# # #"
      " abc "
      "     "
      "#   #"
      "     "
      "     "
      "     ";
  // Rows count from 1, and row r starts at offset (r - 1) * 5 of the picture.
  EXPECT_EQ(MonthCalendarStrip(picture, 1, false), "##### ");
  EXPECT_EQ(MonthCalendarStrip(picture, 1, true), "\xDB\xDB\xDB\xDB\xDB ");
  EXPECT_EQ(MonthCalendarStrip(picture, 2, true), "\xDB \xDB \xDB ");
  // Other characters pass through unchanged even in graphics mode.
  EXPECT_EQ(MonthCalendarStrip(picture, 3, true), " abc  ");
  EXPECT_EQ(MonthCalendarStrip(picture, 5, false), "#   # ");
}

TEST(MonthCalendarTest, WholeOutputIsNineLinesPerTextLine) {
  const TestYear year(2024);
  const MonthTextLines lines = MonthCalendarLines(2, year.Year().Block(2));
  MonthPictures pictures;
  for (std::size_t t = 0; t < kMonthTextLines; ++t) pictures[t] = PicturesOf(lines[t]);
  const std::string bytes = MonthCalendarBytes(pictures, true);
  std::size_t at = 0;
  for (std::size_t t = 0; t < kMonthTextLines; ++t) {
    for (int16_t row = 1; row <= 9; ++row) {
      const std::size_t end = bytes.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      const std::string line = bytes.substr(at, end - at);
      if (row <= 8) {
        EXPECT_EQ(line, MonthCalendarPictureLine(pictures[t], row, true)) << t << " " << row;
        // 20 characters of 6 columns each.
        EXPECT_EQ(line.size(), 120u);
      } else {
        EXPECT_EQ(line, "") << t;
      }
      at = end + 2;
    }
  }
  // Each text line yields 8 * 122 + 2 = 978 bytes, and no trailer may follow the last.
  EXPECT_EQ(at, bytes.size());
  // The test font is full of # dots, so finding none shows that graphics mode replaced each of
  // them.
  EXPECT_EQ(bytes.find('#'), std::string::npos);
}

}  // namespace
}  // namespace print
