#include "screen/video.h"

#include <algorithm>

#include "machine/attribute.h"

namespace screen {

namespace {
// Bits 4-5 of the BIOS equipment word: the adapter's initial video mode.
constexpr uint16_t kInitialModeBits = 0x30;
}  // namespace

bool Video::IsMonochrome() const {
  return bios_.Mode() == 7;
}

void Video::SetMode(int16_t mode) {
  const uint16_t equipment = bios_.EquipmentWord();
  if (mode >= 0 && mode <= 7) {
    uint16_t bits = 0x20;
    if (mode <= 1) bits = 0x10;
    if (mode == 7) bits = 0x30;
    bios_.SetEquipmentWord(static_cast<uint16_t>((equipment & ~kInitialModeBits) | bits));
  } else {
    static constexpr int16_t kModeOfBits[4] = {0, 1, 3, 7};
    mode = kModeOfBits[(equipment & kInitialModeBits) >> 4];
  }
  bios_.SetMode(static_cast<uint8_t>(mode));
  videoMode_ = mode;
  screenColumns_ = static_cast<int16_t>(machine::ColumnsOfMode(static_cast<uint8_t>(mode)));
  currentRect_ = Rect{1, 1, screenColumns_, machine::kScreenRows};
}

void Video::SetCursorShape(int16_t start, int16_t end) {
  start = std::clamp<int16_t>(start, 0, 13);
  if (end < start) {
    end = start;
  } else if (end > 13) {
    end = 13;
  }
  if (videoMode_ < 4 && (start > 7 || end > 7)) {
    start = static_cast<int16_t>(start * 7 / 13);
    end = static_cast<int16_t>(end * 7 / 13);
  }
  bios_.SetCursorShape(static_cast<uint8_t>(start), static_cast<uint8_t>(end));
}

void Video::SetCursorHidden(bool hidden) {
  bios_.SetCursorHidden(hidden);
  cursorHidden_ = hidden;
}

void Video::StartCursor() {
  SetCursorShape(12, 13);
  cursorHidden_ = false;
}

// The BIOS takes the position in the byte registers DH and DL: a row or column left of or
// above the screen wraps to a large value, which the BIOS then limits to the last one.
void Video::PlaceCursor(int16_t column, int16_t row) {
  bios_.SetCursorPosition(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1));
}

CursorReading Video::ReadCursor() const {
  const machine::CursorState cursor = bios_.ReadCursor();
  return CursorReading{static_cast<int16_t>(cursor.column + 1),
                       static_cast<int16_t>(cursor.row + 1), cursor.start, cursor.end};
}

uint8_t Video::ReadCell(int16_t& foreground, int16_t& background) const {
  const uint16_t cell = bios_.ReadCharAttr();
  const auto attribute = static_cast<uint8_t>(cell >> 8);
  foreground = attribute & machine::kForegroundBits;
  background = attribute >> machine::kBackgroundShift;
  return static_cast<uint8_t>(cell);
}

// Port 3DAh: a retrace in progress is let pass, so that the caller gets a whole retrace.
void Video::WaitForRetrace() {
  while ((bios_.ReadStatusPort() & machine::kRetraceBit) != 0) {
  }
  while ((bios_.ReadStatusPort() & machine::kRetraceBit) == 0) {
  }
}

}  // namespace screen
