/*
 * Checks how CompilePicture turns drawn text into CR LF lines, and where it stops accepting a
 * picture. One test fixes the exact bytes, one fills the page to its limits and one goes just
 * beyond them or uses characters outside printable ASCII.
 */
#include "picture_source.h"

#include <gtest/gtest.h>

#include <string>

namespace datagen {
namespace {

TEST(CompilePicture, WritesCrLfLinesWithoutTrailingBlanks) {
  // Trailing blanks go while leading ones stay, both line ends are accepted, and the empty line in
  // the middle is kept.
  const Compiled picture = CompilePicture("  /\\  \n /  \\\r\n\n~~~~\n");
  ASSERT_TRUE(picture.Ok()) << picture.error;
  EXPECT_EQ(picture.bytes, "  /\\\r\n /  \\\r\n\r\n~~~~\r\n");
}

TEST(CompilePicture, AcceptsTheLimits) {
  std::string source;
  // The lines are full of '#', so there are no trailing blanks whose removal could make them
  // shorter than the limit.
  for (int i = 0; i < kPictureMaxLines; ++i) source += std::string(kPictureMaxColumns, '#') + "\n";
  EXPECT_TRUE(CompilePicture(source).Ok());
}

TEST(CompilePicture, RejectsWhatDoesNotFitThePage) {
  std::string tooManyLines;
  // One line more than allowed, each a single column wide, so that only the count is at fault.
  for (int i = 0; i <= kPictureMaxLines; ++i) tooManyLines += "x\n";
  struct Case {
    const char* what;
    std::string source;
    const char* error;
  };
  // The "e" of the umlaut case is a separate literal because a hex escape takes in all hex digits
  // that follow, and "\x9Fe" would be read as one number.
  const Case cases[] = {
      {"31 lines", tooManyLines, "at most 30"},
      {"77 columns", "ok\n" + std::string(kPictureMaxColumns + 1, '-') + "\n",
       "line 2: the line is longer than 76"},
      {"umlaut",
       "Gr\xC3\xBC\xC3\x9F"
       "e\n",
       "line 1: only printable ASCII"},
      {"tab", "a\tb\n", "only printable ASCII"},
      {"invalid UTF-8", "\xFF\n", "only printable ASCII"},
  };
  for (const Case& c : cases) {
    const Compiled picture = CompilePicture(c.source);
    EXPECT_FALSE(picture.Ok()) << c.what;
    EXPECT_NE(picture.error.find(c.error), std::string::npos) << c.what << ": " << picture.error;
  }
}

}  // namespace
}  // namespace datagen
