/*
 * Copies the emulated text screen into a plain value and turns that copy into text. TakeSnapshot
 * reads characters, attributes and cursor once; the accessors and printers then work on the copy
 * alone, so drawing done later does not change what they return. Callers count columns and rows
 * from 1, while the adapter and the stored arrays count from 0, and the code here converts between
 * the two.
 */
#include "frontend/script/screen_snapshot.h"

#include <stdexcept>

#include "text/cp437.h"

namespace frontend {

namespace {

// Code 0 shows as a blank as well as the space itself.
bool IsBlank(char c) {
  return c == ' ' || c == '\0';
}

std::string TrimRight(std::string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

}  // namespace

ScreenSnapshot TakeSnapshot(const machine::VideoBios& video) {
  ScreenSnapshot snap;
  snap.columns = video.Columns();
  snap.attrs.reserve(static_cast<std::size_t>(machine::kScreenRows * snap.columns));
  for (int row = 0; row < machine::kScreenRows; ++row) {
    std::string& line = snap.rows[static_cast<std::size_t>(row)];
    line.reserve(static_cast<std::size_t>(snap.columns));
    for (int column = 0; column < snap.columns; ++column) {
      line.push_back(static_cast<char>(video.CharAt(row, column)));
      snap.attrs.push_back(video.AttrAt(row, column));
    }
  }
  const machine::CursorState cursor = video.ReadCursor();
  snap.cursor =
      CursorInfo{cursor.column + 1, cursor.row + 1, cursor.start, cursor.end, cursor.Hidden()};
  return snap;
}

std::string ScreenSnapshot::Text(int column, int row, int length) const {
  // Length 0 is allowed even one past the last column. With 80 columns, column 78 and length 3
  // give 77 + 3 = 80 and pass, while column 79 gives 81 and throws.
  if (row < 1 || row > machine::kScreenRows || column < 1 || length < 0 ||
      column - 1 + length > columns) {
    throw std::out_of_range("screen text at column " + std::to_string(column) + ", row " +
                            std::to_string(row) + ", length " + std::to_string(length));
  }
  return rows[static_cast<std::size_t>(row - 1)].substr(static_cast<std::size_t>(column - 1),
                                                        static_cast<std::size_t>(length));
}

std::string ScreenSnapshot::RowText(int row) const {
  return TrimRight(Text(1, row, columns));
}

uint8_t ScreenSnapshot::Attr(int column, int row) const {
  if (row < 1 || row > machine::kScreenRows || column < 1 || column > columns) {
    throw std::out_of_range("screen attribute at column " + std::to_string(column) + ", row " +
                            std::to_string(row));
  }
  // The attributes lie in one flat array: with 80 columns, column 5 of row 3 is at 2 * 80 + 5 - 1
  // = 164.
  return attrs[static_cast<std::size_t>((row - 1) * columns + column - 1)];
}

std::string ScreenSnapshot::Utf8() const {
  std::string out;
  for (const std::string& row : rows) {
    out += text::Cp437ToUtf8(TrimRight(row));
    out.push_back('\n');
  }
  return out;
}

std::string ScreenSnapshot::AttrGrid() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(attrs.size() * 2 + machine::kScreenRows);
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    out.push_back(kHex[attrs[i] >> 4]);
    out.push_back(kHex[attrs[i] & 0xF]);
    if ((i + 1) % static_cast<std::size_t>(columns) == 0) out.push_back('\n');
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const CursorInfo& cursor) {
  // start and end are bytes, which the stream would print as characters without the casts.
  out << "cursor at column " << cursor.column << ", row " << cursor.row << ", shape "
      << static_cast<int>(cursor.start) << "-" << static_cast<int>(cursor.end);
  if (cursor.hidden) out << " (hidden)";
  return out;
}

std::ostream& operator<<(std::ostream& out, const ScreenSnapshot& snapshot) {
  // The leading line feed makes row 1 start at the left edge even when a test message precedes it
  // on the line.
  return out << "\n" << snapshot.Utf8() << snapshot.cursor;
}

}  // namespace frontend
