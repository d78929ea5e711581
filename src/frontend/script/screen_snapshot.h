#pragma once
// A copy of the emulated text screen at one moment: characters, attributes and cursor,
// with 1-based accessors for tests and the text forms that the scripted front end prints.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "machine/video_bios.h"

namespace frontend {

struct CursorInfo {
  int column = 1;  // 1-based
  int row = 1;     // 1-based
  uint8_t start = 6;
  uint8_t end = 7;
  bool hidden = false;
  bool operator==(const CursorInfo&) const = default;
};

struct ScreenSnapshot {
  int columns = 80;
  std::array<std::string, machine::kScreenRows> rows;  // code page 437, columns wide
  std::vector<uint8_t> attrs;                          // row by row, rows x columns
  CursorInfo cursor;

  // Positions are 1-based; a position off the screen throws std::out_of_range.
  std::string Text(int column, int row, int length) const;
  std::string RowText(int row) const;  // without trailing blanks
  uint8_t Attr(int column, int row) const;

  // 25 lines of UTF-8, each ending in a line feed, trailing blanks trimmed.
  std::string Utf8() const;
  // 25 lines, each of two upper-case hex digits per cell, ending in a line feed.
  std::string AttrGrid() const;

  bool operator==(const ScreenSnapshot&) const = default;
};

ScreenSnapshot TakeSnapshot(const machine::VideoBios& video);

// The screen as UTF-8 lines and the cursor, so that a failed comparison shows the screen.
std::ostream& operator<<(std::ostream& out, const ScreenSnapshot& snapshot);
std::ostream& operator<<(std::ostream& out, const CursorInfo& cursor);

}  // namespace frontend
