#include "screen/console.h"

#include "machine/attribute.h"

namespace screen {

namespace {
constexpr int kLastRow = machine::kScreenRows - 1;
constexpr uint8_t kBell = 7;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

bool IsConsoleControl(uint8_t ch) {
  return ch == kBell || ch == kBackspace || ch == kLineFeed || ch == kCarriageReturn;
}
}  // namespace

void Console::Start() {
  window_ = Rect{1, 1, static_cast<int16_t>(bios_.Columns()), machine::kScreenRows};
  startAttribute_ = static_cast<uint8_t>(bios_.ReadCharAttr() >> 8);
  attribute_ = startAttribute_;
}

void Console::SetWindow(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const int16_t columns = static_cast<int16_t>(bios_.Columns());
  if (left < 1 || top < 1 || right > columns || bottom > machine::kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  window_ = Rect{left, top, right, bottom};
  bios_.SetCursorPosition(top - 1, left - 1);
}

void Console::MoveTo(int16_t column, int16_t row) {
  if (column < 1 || row < 1 || column > window_.right - window_.left + 1 ||
      row > window_.bottom - window_.top + 1) {
    return;
  }
  bios_.SetCursorPosition(window_.top + row - 2, window_.left + column - 2);
}

int16_t Console::CursorColumn() const {
  return static_cast<int16_t>(bios_.ReadCursor().column + 2 - window_.left);
}

int16_t Console::CursorRow() const {
  return static_cast<int16_t>(bios_.ReadCursor().row + 2 - window_.top);
}

void Console::ClearWindow() {
  bios_.Scroll(true, 0, attribute_, window_.top - 1, window_.left - 1, window_.bottom - 1,
               window_.right - 1);
  bios_.SetCursorPosition(window_.top - 1, window_.left - 1);
}

void Console::ClearToLineEnd() {
  const machine::CursorState cursor = bios_.ReadCursor();
  const int count = window_.right - cursor.column;
  if (count <= 0) return;
  bios_.WriteCharAttr(' ', attribute_, count);
}

void Console::SetForeground(uint8_t colour) {
  if (colour > 15)
    colour = machine::WithBlink(static_cast<uint8_t>(colour & machine::kForegroundBits));
  attribute_ = static_cast<uint8_t>((attribute_ & machine::kBackgroundBits) | colour);
}

void Console::SetBackground(uint8_t colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & (machine::kBlinkBit | machine::kForegroundBits)) |
                                    ((colour & 7) << machine::kBackgroundShift));
}

void Console::GreyOnBlack() {
  SetBackground(0);
  SetForeground(7);
}

void Console::BlackOnGrey() {
  SetBackground(7);
  SetForeground(0);
}

// A line feed on the window's bottom row scrolls the window; below the window the cursor
// just moves on (output continues wherever the cursor was placed).
void Console::NewLine(int& row) {
  if (row == window_.bottom - 1) {
    bios_.Scroll(true, 1, attribute_, window_.top - 1, window_.left - 1, window_.bottom - 1,
                 window_.right - 1);
  } else if (row < kLastRow) {
    ++row;
  }
}

// The BIOS teletype knows no window, so the console keeps the position itself while it
// writes: the cells go straight into video memory (direct video output), the window
// scrolls through the BIOS, and the cursor is set once at the end. Without
// carryOutControls, CR, LF, BS and BEL are cells like any other byte.
void Console::Put(std::string_view text, bool carryOutControls) {
  const machine::CursorState cursor = bios_.ReadCursor();
  int row = cursor.row;
  int column = cursor.column;
  uint8_t* const memory = bios_.Memory();
  const int columns = bios_.Columns();
  for (const char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    if (!carryOutControls || !IsConsoleControl(ch)) {
      const auto index = static_cast<std::size_t>((row * columns + column) * 2);
      memory[index] = ch;
      memory[index + 1] = attribute_;
      if (++column > window_.right - 1) {
        column = window_.left - 1;
        NewLine(row);
      }
      continue;
    }
    switch (ch) {
      case kBell:
        bios_.SetCursorPosition(row, column);
        bios_.Teletype(kBell);
        break;
      case kBackspace:
        if (column > window_.left - 1) --column;
        break;
      case kLineFeed:
        NewLine(row);
        break;
      default:  // carriage return
        column = window_.left - 1;
    }
  }
  bios_.SetCursorPosition(row, column);
}

void Console::Write(std::string_view text) {
  Put(text, true);
}

void Console::Write(char ch) {
  Put(std::string_view(&ch, 1), true);
}

void Console::WriteGlyphs(std::string_view text) {
  Put(text, false);
}

}  // namespace screen
