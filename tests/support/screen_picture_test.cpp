// The screen pictures of the screen tests: what a picture matches, and that a failure shows
// where the screen differs.
#include "support/screen_picture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace test_support {
namespace {

using frontend::ScreenSnapshot;

// A blank screen of 80 columns with text written into row 2 from column 3 and a frame
// corner (CP437 0xDA) at column 1 of row 1.
ScreenSnapshot Sample(const std::string& text = "Mo Di") {
  ScreenSnapshot screen;
  for (std::string& row : screen.rows) row.assign(80, ' ');
  screen.attrs.assign(80 * 25, 0x07);
  screen.rows[0][0] = '\xDA';
  screen.rows[1].replace(2, text.size(), text);
  return screen;
}

constexpr ScreenArea kArea{.column = 1, .row = 1, .width = 8, .height = 2};

TEST(ScreenPictureTest, MatchesCellsOfTheAreaWithBlanksAfterEachLine) {
  EXPECT_TRUE(ScreenShows(Sample(), kArea, R"(
┌
  Mo Di
)"));
  // A line may also be written out to the full width.
  EXPECT_TRUE(ScreenShows(Sample(), kArea, "\n┌       \n  Mo Di \n"));
  EXPECT_TRUE(ScreenShows(Sample(), {.column = 3, .row = 2, .width = 2, .height = 1}, "Mo"));
  // Codes below 32 are cells with glyphs of their own.
  EXPECT_TRUE(ScreenShows(Sample("\x0D\x07\x18"), kArea, "\n┌\n  ♪•↑\n"));
}

TEST(ScreenPictureTest, WholeScreenPictureHasEveryRow) {
  // As a raw string would have it: a line break first and after each of the 25 rows.
  const std::string picture = "\n┌\n  Mo Di\n" + std::string(23, '\n');
  EXPECT_TRUE(ScreenShows(Sample(), {}, picture));
  EXPECT_FALSE(ScreenShows(Sample(), {}, "┌\n  Mo Di\n"));
}

// Each case differs from the screen in one way that a picture must not hide.
struct MismatchCase {
  const char* name;
  std::string screenText;  // row 2 from column 3
  const char* picture;     // of kArea
  const char* message;     // a part of the failure message
};

void PrintTo(const MismatchCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenPictureMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(ScreenPictureMismatchTest, FailsAndSaysWhy) {
  const MismatchCase& c = GetParam();
  const ::testing::AssertionResult result = ScreenShows(Sample(c.screenText), kArea, c.picture);
  EXPECT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
}

const MismatchCase kMismatches[] = {
    {"other_letter", "Mo Do", "\n┌\n  Mo Di\n",
     "in 1 row\nthe screen:\n   1 |┌       |\n>  2 |  Mo Do |\nthe picture:\n   1 |┌       |\n"
     ">  2 |  Mo Di |\n            ^\n"},
    {"text_beyond_the_line", "Mo Di!", "\n┌\n  Mo Di\n", ">  2 |  Mo Di!|"},
    {"code_0_is_no_blank", std::string("Mo\0Di", 5), "\n┌\n  Mo Di\n", "\n          ^\n"},
    {"too_few_rows", "Mo Di", "\n┌\n", "the picture has 1 row for an area of 2"},
    {"too_wide", "Mo Di", "\n┌\n  Mo Di  x\n",
     "row 2 of the picture has 10 characters for an area 8 wide"},
    {"not_in_code_page_437", "Mo Di", "\n┌\n  Mo ✓\n", "code page 437 does not have"},
    {"tab", "Mo Di", "\n┌\n\tMo Di\n", "a control character"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ScreenPictureMismatchTest, ::testing::ValuesIn(kMismatches),
                         [](const auto& info) { return std::string(info.param.name); });

// A failure points at the test's line, not into screen_picture.cpp.
TEST(ScreenPictureTest, AFailureIsReportedAtTheCallersLine) {
  ::testing::TestPartResultArray results;
  int line = 0;
  {
    const ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    line = __LINE__ + 1;
    ExpectScreen(Sample(), kArea, "\n┌\n  Mo Do\n");
  }
  ASSERT_EQ(results.size(), 1);
  EXPECT_TRUE(results.GetTestPartResult(0).nonfatally_failed());
  EXPECT_EQ(results.GetTestPartResult(0).line_number(), line);
  EXPECT_TRUE(
      std::string(results.GetTestPartResult(0).file_name()).ends_with("screen_picture_test.cpp"));
}

TEST(ScreenPictureTest, AnAreaOffTheScreenFails) {
  EXPECT_FALSE(ScreenShows(Sample(), {.column = 75, .row = 1, .width = 7, .height = 1}, "x"));
  EXPECT_FALSE(ScreenShows(Sample(), {.column = 1, .row = 25, .width = 1, .height = 2}, "\n\n"));
  EXPECT_FALSE(ScreenShows(Sample(), {.column = 0, .row = 1, .width = 1, .height = 1}, "x"));
}

}  // namespace
}  // namespace test_support
