/*
 * Checks the desk calendar's page, 100 lines of 230 columns, and its split into two printed
 * halves. DeskPageLine builds a full line from the year, the banner pictures and an optional
 * picture line; DeskPrintedLine and DeskPassBytes then cut it after column 115. The fixture keeps
 * a 2024 year and an empty banner, which a test replaces before it asks for lines. Offsets in
 * substr count from 0, while the columns named in comments count from 1.
 */
#include "print/desk_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/test_year.h"

namespace print {
namespace {

using testing::TestYear;

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}
std::string Xs(std::size_t n) {
  return std::string(n, 'X');
}

// A picture whose row k is five copies of the character itself, so that a page line shows
// which character's picture stands where.
std::string PictureOf(char ch) {
  // 40 characters are 8 rows of 5, the size of one banner character.
  return std::string(40, ch);
}

std::vector<std::string> PicturesOf(std::string_view text) {
  std::vector<std::string> pictures;
  for (const char ch : text) pictures.push_back(PictureOf(ch));
  return pictures;
}

BannerPictures Banner(std::string_view l1, std::string_view l2, std::string_view l3,
                      std::string_view year) {
  return {PicturesOf(l1), PicturesOf(l2), PicturesOf(l3), PicturesOf(year)};
}

class DeskCalendarTest : public ::testing::Test {
 protected:
  // Reads banner_ at the time of the call, so a test must set its banner first. Without a picture
  // argument the line is built as if no picture were there.
  std::string Line(int16_t line, std::string_view picture = {}) const {
    return DeskPageLine(line, year2024_.Year(), banner_, picture);
  }
  TestYear year2024_{2024};
  BannerPictures banner_ = Banner("", "", "", "");
};

TEST_F(DeskCalendarTest, FrameLinesOfTheBorderAndItsCorners) {
  const std::string line1 = Blanks(18) + Xs(194) + Blanks(18);  // columns 19 ... 212
  const std::string line2 = Blanks(16) + Xs(198) + Blanks(16);  // columns 17 ... 214
  EXPECT_EQ(Line(1), line1);
  EXPECT_EQ(Line(99), line1);
  EXPECT_EQ(Line(2), line2);
  EXPECT_EQ(Line(98), line2);
  EXPECT_EQ(Line(9), Blanks(2) + Xs(5) + Blanks(216) + Xs(5) + Blanks(2));
  EXPECT_EQ(Line(100), Blanks(230));
  for (int16_t line = 1; line <= kDeskPageLines; ++line) {
    EXPECT_EQ(Line(line).size(), kDeskPageWidth) << line;
  }
}

TEST_F(DeskCalendarTest, DayLineWithTheFrameAlongTheSides) {
  // Line 50: days 9 and 25 of January to April 2024.
  EXPECT_EQ(Line(50),
            "  XXX                   9. Di________________ 25. Do________________  9. Fr______"
            "__________ 25. So................  9. Sa................ 25. Mo________________"
            "  9. Di________________ 25. Do________________                   XXX  ");
}

TEST_F(DeskCalendarTest, PictureLineOfEightyCharactersIsSplitAcrossTheHalves) {
  std::string picture;
  for (int i = 0; i < 80; ++i) picture.push_back(static_cast<char>('0' + i % 10));
  const std::string page = Line(9, picture);
  // The picture starts at offset 39 (2 + 5 + 32), which leaves 115 - 39 = 76 characters for the
  // left half; the last 4 open the right half.
  EXPECT_EQ(DeskPrintedLine(page, 1), Blanks(2) + Xs(5) + Blanks(32) + picture.substr(0, 76));
  EXPECT_EQ(DeskPrintedLine(page, 2), picture.substr(76) + Blanks(104) + Xs(5) + Blanks(2));
  // Only lines 9 to 38 take picture lines.
  EXPECT_FALSE(IsPictureLine(8));
  EXPECT_TRUE(IsPictureLine(38));
  EXPECT_FALSE(IsPictureLine(39));
}

TEST_F(DeskCalendarTest, PictureLineIsCutAtTheRightEdge) {
  const std::string picture(200, 'p');
  const std::string page = Line(20, picture);
  EXPECT_EQ(page.size(), kDeskPageWidth);
  // From offset 39 there is room for 230 - 39 = 191 characters, so 9 of the 200 are dropped. The
  // picture also covers the right frame, because it is laid over the finished line.
  EXPECT_EQ(page.substr(39), std::string(191, 'p'));
}

TEST_F(DeskCalendarTest, FullBannerLineEndsAtColumn208) {
  banner_ = Banner("ABCDEFGHIJKLMN", "", "", "2024");
  std::string expected;
  // Each character takes 5 dots and a gap, so 14 of them fill 84 columns from offset 125. The last
  // gap is column 209, which puts the last dot in column 208.
  for (const char ch : std::string_view("ABCDEFGHIJKLMN")) expected += std::string(5, ch) + " ";
  for (int16_t line = 6; line <= 13; ++line) {
    const std::string page = Line(line);
    EXPECT_EQ(page.substr(119, 6), Blanks(6)) << line;
    EXPECT_EQ(page.substr(125, 84), expected) << line;  // columns 126 ... 209
  }
  // The empty second banner line leaves its lines (15 to 22) and the gaps without banner.
  for (const int16_t line : {14, 15, 18, 22, 23}) {
    EXPECT_EQ(Line(line).substr(119, 100), Blanks(100)) << line;
  }
}

TEST_F(DeskCalendarTest, MarchNameOverwritesTheYearBannersLastRow) {
  banner_ = Banner("", "", "", "2024");
  const std::string line40 = Line(40);
  // March's name starts at offset 121 and the year banner at 125, so the z replaces only the first
  // dot of the leading 2 and four of its five remain.
  EXPECT_EQ(line40.substr(121, 27), "Maerz2222 00000 22222 44444");
  EXPECT_EQ(line40.substr(29, 6), "Januar");
  EXPECT_EQ(line40.substr(75, 7), "Februar");
  EXPECT_EQ(line40.substr(167, 5), "April");
  // The rows above it are whole.
  EXPECT_EQ(Line(39).substr(119, 29), Blanks(6) + "22222 00000 22222 44444");
}

TEST_F(DeskCalendarTest, MonthColumnsEndWithTheMonthsLength) {
  const TestYear common(2023);
  // The fixture's Line is tied to 2024, so the common year needs a helper of its own.
  auto line = [&](int16_t n) { return DeskPageLine(n, common.Year(), banner_, {}); };
  // February 2023 (left edge column 70): 28 on line 53, nothing for 29 to 32.
  EXPECT_EQ(line(53).substr(92, 22), "28. Di________________");
  for (int16_t n = 54; n <= 57; ++n) EXPECT_EQ(line(n).substr(92, 22), Blanks(22)) << n;
  // January (left edge 24): 31 on line 56, day 32 stays blank.
  EXPECT_EQ(line(56).substr(46, 22), "31. Di________________");
  EXPECT_EQ(line(57).substr(46, 22), Blanks(22));
  // Lines 41 and 58 between the names and the days stay empty inside the frame.
  EXPECT_EQ(line(41).substr(5, 220), Blanks(220));
  EXPECT_EQ(line(58).substr(5, 220), Blanks(220));
  // The third band: September's name on line 78, its first day on line 80.
  EXPECT_EQ(line(78).substr(29, 9), "September");
  EXPECT_EQ(line(80).substr(23, 22), " 1. Fr________________");
}

TEST_F(DeskCalendarTest, PassesPrintTheHalvesOfEveryLine) {
  const std::vector<std::string> picture = {"first", "second"};
  const std::string left = DeskPassBytes(1, year2024_.Year(), banner_, picture);
  const std::string right = DeskPassBytes(2, year2024_.Year(), banner_, picture);
  // 100 lines of 115 columns plus CR LF make 11700 bytes per pass; the fixed length lets the loop
  // find line n at (n - 1) * 117.
  ASSERT_EQ(left.size(), 100u * 117u);
  ASSERT_EQ(right.size(), 100u * 117u);
  for (int16_t line = 1; line <= kDeskPageLines; ++line) {
    const std::size_t at = static_cast<std::size_t>(line - 1) * 117;
    const std::string_view pictureLine = line == 9 ? "first" : line == 10 ? "second" : "";
    const std::string page = DeskPageLine(line, year2024_.Year(), banner_, pictureLine);
    EXPECT_EQ(left.substr(at, 117), page.substr(0, 115) + "\r\n") << line;
    EXPECT_EQ(right.substr(at, 117), page.substr(115) + "\r\n") << line;
  }
}

}  // namespace
}  // namespace print
