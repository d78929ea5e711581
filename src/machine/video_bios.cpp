/*
 * Keeps the text screen as pairs of character and attribute bytes with one cursor, and carries out
 * the video BIOS functions on them. Dispatch unpacks the registers and calls the method for the
 * function in AH. Teletype goes through NewLine to Scroll when output passes the bottom row, and
 * strings are built from the cursor, write and teletype calls. The status port is independent of
 * the screen: its retrace bit changes with each read, not with time.
 */
#include "machine/video_bios.h"

#include <algorithm>

namespace machine {

namespace {
constexpr uint8_t kBlank = ' ';
constexpr uint8_t kDefaultAttr = MakeAttribute(7, 0);  // light grey on black
}  // namespace

VideoBios::VideoBios(bool monochromeAdapter)
    : equipment_(monochromeAdapter ? 0x0030 : 0x0020), mode_(monochromeAdapter ? 7 : 3) {
  SetMode(mode_);
  // In a retrace at power-on: the first wait lets it pass and sees one retrace begin, as
  // every later wait does.
  retraceBit_ = true;
}

uint8_t VideoBios::ReadStatusPort() {
  // Flipping on each read lets a loop that waits for either level end within two reads. Only the
  // change to set counts as a retrace and calls onRetrace.
  retraceBit_ = !retraceBit_;
  if (!retraceBit_) return 0;
  ++retraces_;
  if (onRetrace) onRetrace();
  return kRetraceBit;
}

void VideoBios::SetMode(uint8_t mode) {
  mode_ = mode;
  columns_ = ColumnsOfMode(mode);
  for (std::size_t i = 0; i < memory_.size(); i += 2) {
    memory_[i] = kBlank;
    memory_[i + 1] = kDefaultAttr;
  }
  cursor_.row = 0;
  cursor_.column = 0;
  if (mode == 7) {
    cursor_.start = 11;
    cursor_.end = 12;
  } else {
    cursor_.start = 6;
    cursor_.end = 7;
  }
}

void VideoBios::SetCursorShape(uint8_t start, uint8_t end) {
  cursor_.start = start;
  cursor_.end = end;
}

void VideoBios::SetCursorHidden(bool hidden) {
  // Only the hidden bits change, so the rest of the start value survives and showing the cursor
  // again restores its shape.
  cursor_.start = hidden ? static_cast<uint8_t>(cursor_.start | kCursorHiddenBits)
                         : static_cast<uint8_t>(cursor_.start & ~kCursorHiddenBits);
}

void VideoBios::SetCursorPosition(int row, int column) {
  // Clamping keeps the cursor on the screen, which the methods that index memory by it rely on.
  cursor_.row = std::clamp(row, 0, kScreenRows - 1);
  cursor_.column = std::clamp(column, 0, columns_ - 1);
}

void VideoBios::Scroll(bool up, int lines, uint8_t attr, int top, int left, int bottom, int right) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kScreenRows - 1);
  right = std::min(right, columns_ - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // A count of 0, or one that reaches the window's height, clears the window: for rows 5 to 9, 0
  // becomes 5 and no row is copied.
  if (lines <= 0 || lines >= height) lines = height;
  const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
  auto blankRow = [&](int row) {
    for (int c = left; c <= right; ++c) {
      memory_[Index(row, c)] = kBlank;
      memory_[Index(row, c) + 1] = attr;
    }
  };
  if (up) {
    // Goes downwards so that each row is read before it is overwritten. For rows 5 to 9 and 2
    // lines, 7, 8 and 9 move to 5, 6 and 7, then 8 and 9 are blanked.
    for (int row = top; row + lines <= bottom; ++row) {
      std::copy_n(&memory_[Index(row + lines, left)], width, &memory_[Index(row, left)]);
    }
    for (int row = bottom - lines + 1; row <= bottom; ++row) blankRow(row);
  } else {
    // Goes upwards for the same reason: in that window 7, 6 and 5 move to 9, 8 and 7, then 5 and 6
    // are blanked.
    for (int row = bottom; row - lines >= top; --row) {
      std::copy_n(&memory_[Index(row - lines, left)], width, &memory_[Index(row, left)]);
    }
    for (int row = top; row < top + lines; ++row) blankRow(row);
  }
}

uint16_t VideoBios::ReadCharAttr() const {
  const std::size_t i = Index(cursor_.row, cursor_.column);
  // The attribute is the high byte, so that Dispatch returns it in AH and the character in AL: "A"
  // with attribute 07h gives 0741h.
  return static_cast<uint16_t>(memory_[i + 1] << 8 | memory_[i]);
}

void VideoBios::WriteCharAttr(uint8_t ch, uint8_t attr, int count) {
  std::size_t i = Index(cursor_.row, cursor_.column);
  // The count is cut at the end of the screen, not at the end of the row. The cursor does not
  // move.
  const std::size_t end = static_cast<std::size_t>(kScreenRows * columns_ * 2);
  for (int n = 0; n < count && i < end; ++n, i += 2) {
    memory_[i] = ch;
    memory_[i + 1] = attr;
  }
}

void VideoBios::NewLine() {
  if (cursor_.row < kScreenRows - 1) {
    ++cursor_.row;
    return;
  }
  // At the bottom the whole screen scrolls; the new row takes the attribute under the cursor.
  const uint8_t attr = memory_[Index(cursor_.row, cursor_.column) + 1];
  // After a wrap in Teletype the column is already 0, so the attribute comes from the first cell
  // of the bottom row.
  Scroll(true, 1, attr, 0, 0, kScreenRows - 1, columns_ - 1);
}

void VideoBios::Teletype(uint8_t ch) {
  switch (ch) {
    case 7:
      if (onBell) onBell();
      return;
    case 8:
      if (cursor_.column > 0) --cursor_.column;
      return;
    case 10:
      NewLine();
      return;
    case 13:
      cursor_.column = 0;
      return;
    default:
      // Only the character is stored; the cell keeps the attribute it had.
      memory_[Index(cursor_.row, cursor_.column)] = ch;
      // The wrap comes at once, so a character in the last cell of the screen scrolls it.
      if (++cursor_.column >= columns_) {
        cursor_.column = 0;
        NewLine();
      }
  }
}

void VideoBios::WriteString(uint8_t mode, uint8_t attr, const uint8_t* text, int count, int row,
                            int column) {
  WriteStringByCharacters(*this, mode, attr, text, count, row, column);
}

void VideoBios::Dispatch(Registers& r) {
  switch (r.ah()) {
    case 0x00:  // set mode
      SetMode(r.al());
      break;
    case 0x01:  // set cursor shape
      SetCursorShape(r.ch(), r.cl());
      break;
    case 0x02:  // set cursor position
      SetCursorPosition(r.dh(), r.dl());
      break;
    case 0x03:  // read cursor position and shape
      r.set_dh(static_cast<uint8_t>(cursor_.row));
      r.set_dl(static_cast<uint8_t>(cursor_.column));
      r.set_ch(cursor_.start);
      r.set_cl(cursor_.end);
      break;
    case 0x06:  // scroll up
    case 0x07:  // scroll down
      Scroll(r.ah() == 0x06, r.al(), r.bh(), r.ch(), r.cl(), r.dh(), r.dl());
      break;
    case 0x08:  // read character and attribute
      r.ax = ReadCharAttr();
      break;
    case 0x09:  // write character and attribute n times
      WriteCharAttr(r.al(), r.bl(), r.cx);
      break;
    case 0x0E:  // teletype output
      Teletype(r.al());
      break;
    case 0x13:  // write string
      if (r.esbp != nullptr) WriteString(r.al(), r.bl(), r.esbp, r.cx, r.dh(), r.dl());
      break;
    default:
      break;
  }
}

void WriteStringByCharacters(VideoBios& bios, uint8_t mode, uint8_t attr, const uint8_t* text,
                             int count, int row, int column) {
  const CursorState saved = bios.ReadCursor();
  bios.SetCursorPosition(row, column);
  // With bit 1 of the mode set, the text holds character and attribute pairs. The count is in
  // characters, so a count of 3 then reads 6 bytes.
  const bool pairs = (mode & 2) != 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t ch = pairs ? text[2 * i] : text[i];
    const uint8_t a = pairs ? text[2 * i + 1] : attr;
    // Teletype sets no attribute, so the cell gets it here first. The four control codes act
    // without filling a cell, yet in pairs they still take up two bytes.
    if (ch != 7 && ch != 8 && ch != 10 && ch != 13) bios.WriteCharAttr(ch, a, 1);
    bios.Teletype(ch);
  }
  // Bit 0 of the mode leaves the cursor after the string; otherwise it returns to its old screen
  // position, even if the text has scrolled.
  if ((mode & 1) == 0) bios.SetCursorPosition(saved.row, saved.column);
}

}  // namespace machine
