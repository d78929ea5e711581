#include "screen/video.h"

#include <algorithm>

#include "screen/screen.h"

namespace screen {

namespace {
constexpr uint8_t kVideoInterrupt = 0x10;
constexpr uint8_t kHiddenBits = 0x30;
constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;
}  // namespace

bool Video::IsMonochrome() const {
  return screen_.pc.Video().Mode() == 7;
}

uint8_t* Video::VideoMemory() {
  return screen_.pc.Video().Memory();
}

void Video::SetVideoMode(int16_t mode) {
  machine::VideoBios& bios = screen_.pc.Video();
  const uint16_t equipment = bios.EquipmentWord();
  if (mode >= 0 && mode <= 7) {
    uint16_t bits = 0x20;
    if (mode <= 1) bits = 0x10;
    if (mode == 7) bits = 0x30;
    bios.SetEquipmentWord(static_cast<uint16_t>((equipment & ~0x30) | bits));
  } else {
    static constexpr int16_t kModeOfBits[4] = {0, 1, 3, 7};
    mode = kModeOfBits[(equipment >> 4) & 3];
  }
  machine::Registers regs;
  regs.set_ah(0x00);
  regs.set_al(static_cast<uint8_t>(mode));
  screen_.pc.Interrupt(kVideoInterrupt, regs);
  videoMode_ = mode;
  screenColumns_ = (mode == 0 || mode == 1 || mode == 4 || mode == 5) ? 40 : 80;
  currentRect_ = Rect{1, 1, screenColumns_, machine::kScreenRows};
  screen_.console.SetWindow(1, 1, screenColumns_, machine::kScreenRows);
  screen_.windows.Reset();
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
  machine::Registers regs;
  regs.set_ah(0x01);
  regs.set_ch(static_cast<uint8_t>(start));
  regs.set_cl(static_cast<uint8_t>(end));
  screen_.pc.Interrupt(kVideoInterrupt, regs);
}

void Video::SetCursorHidden(bool hidden) {
  machine::Registers regs;
  regs.set_ah(0x03);
  screen_.pc.Interrupt(kVideoInterrupt, regs);
  uint8_t start = regs.ch();
  start = hidden ? static_cast<uint8_t>(start | kHiddenBits)
                 : static_cast<uint8_t>(start & ~kHiddenBits);
  const uint8_t end = regs.cl();
  regs = machine::Registers{};
  regs.set_ah(0x01);
  regs.set_ch(start);
  regs.set_cl(end);
  screen_.pc.Interrupt(kVideoInterrupt, regs);
  cursorHidden_ = hidden;
}

void Video::PlaceCursor(int16_t column, int16_t row) {
  machine::Registers regs;
  regs.set_ah(0x02);
  regs.set_dh(static_cast<uint8_t>(row - 1));
  regs.set_dl(static_cast<uint8_t>(column - 1));
  screen_.pc.Interrupt(kVideoInterrupt, regs);
}

CursorReading Video::ReadCursor() const {
  machine::Registers regs;
  regs.set_ah(0x03);
  screen_.pc.Interrupt(kVideoInterrupt, regs);
  return CursorReading{static_cast<int16_t>(regs.dl() + 1), static_cast<int16_t>(regs.dh() + 1),
                       regs.ch(), regs.cl()};
}

uint8_t Video::ReadCell(int16_t& foreground, int16_t& background) const {
  machine::Registers regs;
  regs.set_ah(0x08);
  screen_.pc.Interrupt(kVideoInterrupt, regs);
  foreground = regs.ah() & 0x0F;
  background = regs.ah() >> 4;
  return regs.al();
}

void Video::WaitForRetrace() {
  machine::Pc& pc = screen_.pc;
  while ((pc.ReadPort(kStatusPort) & kRetraceBit) != 0) {
  }
  while ((pc.ReadPort(kStatusPort) & kRetraceBit) == 0) {
  }
}

void Video::GreyOnBlack() {
  screen_.console.SetBackground(0);
  screen_.console.SetForeground(7);
}

void Video::BlackOnGrey() {
  screen_.console.SetBackground(7);
  screen_.console.SetForeground(0);
}

void Video::ScreenStartup() {
  SetVideoMode(IsMonochrome() ? 7 : 3);
  SetCursorShape(12, 13);
  cursorHidden_ = false;
}

}  // namespace screen
