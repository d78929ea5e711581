#pragma once
// Screen tests against a literal picture: the rows of the screen, or of an area of it, as
// UTF-8 text in a raw string, one line per row, the characters as code page 437 shows them.
//
//   ExpectScreen(Screen(), {.column = 3, .row = 16, .width = 12, .height = 3}, R"(
// ┌──────────┐
// │Jahr? 1993│
// └──────────┘
// )");
//
// In the source each line of a picture starts in the first column: every character of a
// line is a cell. The line break after R"( and the one before )" belong to no row. A line
// shorter than the area stands for blanks up to its right edge, so blanks at the end of a
// line need not be written, but those cells must hold blanks (code 32; code 0, which also
// shows as a blank, is no match). On a difference both pictures are printed, each row
// between bars, the differing rows marked with ">" and their differing columns with "^".
#include <gtest/gtest.h>

#include <string_view>

#include "frontend/script/screen_snapshot.h"

namespace test_support {

// 1-based, as the screen counts: the top-left cell and the size.
struct ScreenArea {
  int column = 1;
  int row = 1;
  int width = 80;
  int height = 25;
};

// Whether the area of the screen shows the picture, with both pictures when it does not.
// The picture must have exactly the area's rows, none wider than the area, and only
// characters that code page 437 has.
::testing::AssertionResult ScreenShows(const frontend::ScreenSnapshot& screen,
                                       const ScreenArea& area, std::string_view picture);

// A failure at the caller's line unless the area (the whole screen: all its rows and
// columns) shows the picture. (The call site comes from the compiler's builtins, which g++
// and clang++ share; clang 14 has no std::source_location.)
void ExpectScreen(const frontend::ScreenSnapshot& screen, const ScreenArea& area,
                  std::string_view picture, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());
void ExpectScreen(const frontend::ScreenSnapshot& screen, std::string_view picture,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace test_support
