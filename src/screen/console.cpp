#include "screen/console.h"

#include "screen/screen.h"

namespace screen {

namespace {
constexpr int kLastRow = machine::kScreenRows - 1;
}

Console::Console(Screen& screen) : screen_(screen) {}

void Console::Start() {
  machine::VideoBios& bios = screen_.pc.Video();
  window_ = Rect{1, 1, static_cast<int16_t>(bios.Columns()), machine::kScreenRows};
  startAttribute_ = static_cast<uint8_t>(bios.ReadCharAttr() >> 8);
  attribute_ = startAttribute_;
}

void Console::SetWindow(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  const int16_t columns = static_cast<int16_t>(screen_.pc.Video().Columns());
  if (left < 1 || top < 1 || right > columns || bottom > machine::kScreenRows || left > right ||
      top > bottom) {
    return;
  }
  window_ = Rect{left, top, right, bottom};
  screen_.pc.Video().SetCursorPosition(top - 1, left - 1);
}

void Console::MoveTo(int16_t column, int16_t row) {
  if (column < 1 || row < 1 || column > window_.right - window_.left + 1 ||
      row > window_.bottom - window_.top + 1) {
    return;
  }
  screen_.pc.Video().SetCursorPosition(window_.top + row - 2, window_.left + column - 2);
}

int16_t Console::CursorColumn() const {
  return static_cast<int16_t>(screen_.pc.Video().ReadCursor().column + 2 - window_.left);
}

int16_t Console::CursorRow() const {
  return static_cast<int16_t>(screen_.pc.Video().ReadCursor().row + 2 - window_.top);
}

void Console::ClearWindow() {
  machine::VideoBios& bios = screen_.pc.Video();
  bios.Scroll(true, 0, attribute_, window_.top - 1, window_.left - 1, window_.bottom - 1,
              window_.right - 1);
  bios.SetCursorPosition(window_.top - 1, window_.left - 1);
}

void Console::ClearToLineEnd() {
  machine::VideoBios& bios = screen_.pc.Video();
  const machine::CursorState cursor = bios.ReadCursor();
  const int count = window_.right - cursor.column;
  if (count <= 0) return;
  bios.WriteCharAttr(' ', attribute_, count);
}

void Console::SetForeground(uint8_t colour) {
  if (colour > 15) colour = static_cast<uint8_t>((colour & 15) | 128);
  attribute_ = static_cast<uint8_t>((attribute_ & 0x70) | colour);
}

void Console::SetBackground(uint8_t colour) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | ((colour & 7) << 4));
}

// A line feed on the window's bottom row scrolls the window; below the window the cursor
// just moves on (output continues wherever the cursor was placed).
void Console::NewLine(int& row) {
  if (row == window_.bottom - 1) {
    screen_.pc.Video().Scroll(true, 1, attribute_, window_.top - 1, window_.left - 1,
                              window_.bottom - 1, window_.right - 1);
  } else if (row < kLastRow) {
    ++row;
  }
}

void Console::Write(std::string_view text) {
  machine::VideoBios& bios = screen_.pc.Video();
  const machine::CursorState cursor = bios.ReadCursor();
  int row = cursor.row;
  int column = cursor.column;
  uint8_t* memory = bios.Memory();
  const int columns = bios.Columns();
  for (const char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case 7:
        bios.SetCursorPosition(row, column);
        bios.Teletype(7);
        break;
      case 8:
        if (column > window_.left - 1) --column;
        break;
      case 10:
        NewLine(row);
        break;
      case 13:
        column = window_.left - 1;
        break;
      default: {
        const std::size_t index = static_cast<std::size_t>((row * columns + column) * 2);
        memory[index] = ch;
        memory[index + 1] = attribute_;
        if (++column > window_.right - 1) {
          column = window_.left - 1;
          NewLine(row);
        }
      }
    }
  }
  bios.SetCursorPosition(row, column);
}

void Console::Write(char ch) {
  Write(std::string_view(&ch, 1));
}

}  // namespace screen
