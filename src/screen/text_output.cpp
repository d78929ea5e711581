#include "screen/text_output.h"

#include <array>

#include "screen/screen.h"

namespace screen {

namespace {

constexpr uint8_t kVideoInterrupt = 0x10;
constexpr uint8_t kModelWithWriteString = 0xFC;

// clang-format off
constexpr std::array<uint8_t, 4> kTopLeft     = {0xDA, 0xD6, 0xD5, 0xC9};
constexpr std::array<uint8_t, 4> kTopRight    = {0xBF, 0xB8, 0xB7, 0xBB};
constexpr std::array<uint8_t, 4> kBottomLeft  = {0xC0, 0xD3, 0xD4, 0xC8};
constexpr std::array<uint8_t, 4> kBottomRight = {0xD9, 0xBD, 0xBE, 0xBC};
constexpr std::array<uint8_t, 2> kHorizontal  = {0xC4, 0xCD};
constexpr std::array<uint8_t, 2> kVertical    = {0xB3, 0xBA};
// clang-format on
static_assert(kTopLeft.size() * 4 + kHorizontal.size() * 2 == 20, "twenty box characters");

struct FrameCharacters {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
};

FrameCharacters ChooseFrame(int16_t style) {
  if (style > 16) {
    const auto c = static_cast<uint8_t>(style & 0xFF);
    return {c, c, c, c, c, c, c, c};
  }
  const int left = style & 1;
  const int top = (style >> 1) & 1;
  const int right = (style >> 2) & 1;
  const int bottom = (style >> 3) & 1;
  return {kTopLeft[left + 2 * top],
          kTopRight[top + 2 * right],
          kBottomLeft[left + 2 * bottom],
          kBottomRight[right + 2 * bottom],
          kHorizontal[top],
          kHorizontal[bottom],
          kVertical[left],
          kVertical[right]};
}

uint8_t Attribute(int16_t foreground, int16_t background) {
  return static_cast<uint8_t>(background * 16 + foreground);
}

}  // namespace

void TextOutput::ScrollRect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t lines,
                            int16_t foreground, int16_t background, bool up) {
  machine::Registers regs;
  regs.set_ah(up ? 0x06 : 0x07);
  regs.set_al(static_cast<uint8_t>(lines));
  regs.bx = static_cast<uint16_t>(Attribute(foreground, background) << 8);
  regs.set_ch(static_cast<uint8_t>(top - 1));
  regs.set_cl(static_cast<uint8_t>(left - 1));
  regs.set_dh(static_cast<uint8_t>(bottom - 1));
  regs.set_dl(static_cast<uint8_t>(right - 1));
  screen_.pc.Interrupt(kVideoInterrupt, regs);
}

void TextOutput::ScrollCurrentRect(int16_t lines, int16_t foreground, int16_t background, bool up) {
  const Rect& r = screen_.video.CurrentRect();
  if (lines < 0) lines = 1;
  if (lines > r.bottom - r.top) lines = 0;
  ScrollRect(r.left, r.top, r.right, r.bottom, lines, static_cast<int16_t>(foreground % 16),
             static_cast<int16_t>(background % 16), up);
}

void TextOutput::WriteRun(int16_t column, int16_t row, uint8_t character, int16_t count,
                          uint8_t attribute) {
  screen_.video.PlaceCursor(column, row);
  if (count <= 0) return;
  machine::Registers regs;
  regs.set_ah(0x09);
  regs.set_al(character);
  regs.bx = attribute;
  regs.cx = static_cast<uint16_t>(count);
  screen_.pc.Interrupt(kVideoInterrupt, regs);
}

void TextOutput::DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t style,
                           int16_t foreground, int16_t background) {
  const FrameCharacters f = ChooseFrame(style);
  const auto w = static_cast<int16_t>(right - left - 1);
  const auto h = static_cast<int16_t>(bottom - top - 1);
  const uint8_t attr = Attribute(foreground, background);
  screen_.video.SetCursorHidden(true);
  WriteRun(left, top, f.topLeft, 1, attr);
  WriteRun(static_cast<int16_t>(left + 1), top, f.top, w, attr);
  WriteRun(right, top, f.topRight, 1, attr);
  for (int16_t i = 1; i <= h; ++i) {
    WriteRun(left, static_cast<int16_t>(top + i), f.left, 1, attr);
    WriteRun(right, static_cast<int16_t>(top + i), f.right, 1, attr);
  }
  WriteRun(left, bottom, f.bottomLeft, 1, attr);
  WriteRun(static_cast<int16_t>(left + 1), bottom, f.bottom, w, attr);
  WriteRun(right, bottom, f.bottomRight, 1, attr);
  screen_.video.SetCursorHidden(false);
}

void TextOutput::WriteCells(int16_t column, int16_t row, std::string_view text, int16_t count,
                            int16_t foreground, int16_t background, int16_t mode) {
  mode = static_cast<int16_t>(mode % 4);
  const uint8_t attr =
      Attribute(static_cast<int16_t>(foreground % 16), static_cast<int16_t>(background % 16));
  const bool pairs = mode >= 2;
  const std::size_t needed = static_cast<std::size_t>(count) * (pairs ? 2 : 1);
  if (count <= 0 || text.size() < needed) {
    if (count <= 0) return;
    count = static_cast<int16_t>(text.size() / (pairs ? 2 : 1));
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  machine::Pc& pc = screen_.pc;
  if (pc.Video().ModelByte() == kModelWithWriteString) {
    machine::Registers regs;
    regs.set_ah(0x13);
    regs.set_al(static_cast<uint8_t>(mode));
    regs.bx = attr;
    regs.cx = static_cast<uint16_t>(count);
    regs.set_dh(static_cast<uint8_t>(row - 1));
    regs.set_dl(static_cast<uint8_t>(column - 1));
    regs.esbp = bytes;
    pc.Interrupt(kVideoInterrupt, regs);
    return;
  }
  const CursorReading saved = screen_.video.ReadCursor();
  screen_.video.PlaceCursor(column, row);
  for (int16_t i = 0; i < count; ++i) {
    const uint8_t ch = pairs ? bytes[2 * i] : bytes[i];
    const uint8_t a = pairs ? bytes[2 * i + 1] : attr;
    machine::Registers regs;
    if (ch != 7 && ch != 8 && ch != 10 && ch != 13) {
      regs.set_ah(0x09);
      regs.set_al(ch);
      regs.bx = a;
      regs.cx = 1;
      pc.Interrupt(kVideoInterrupt, regs);
    }
    regs = machine::Registers{};
    regs.set_ah(0x0E);
    regs.set_al(ch);
    pc.Interrupt(kVideoInterrupt, regs);
  }
  if (mode == 0 || mode == 2) screen_.video.PlaceCursor(saved.column, saved.row);
}

}  // namespace screen
