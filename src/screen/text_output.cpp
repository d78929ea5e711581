#include "screen/text_output.h"

#include <array>

#include "machine/attribute.h"
#include "screen/video.h"

namespace screen {

namespace {

// The model byte of the machines whose BIOS has the write-string service (function 13h).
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
  const auto left = static_cast<std::size_t>(style & 1);
  const auto top = static_cast<std::size_t>((style >> 1) & 1);
  const auto right = static_cast<std::size_t>((style >> 2) & 1);
  const auto bottom = static_cast<std::size_t>((style >> 3) & 1);
  return {kTopLeft[left + 2 * top],
          kTopRight[top + 2 * right],
          kBottomLeft[left + 2 * bottom],
          kBottomRight[right + 2 * bottom],
          kHorizontal[top],
          kHorizontal[bottom],
          kVertical[left],
          kVertical[right]};
}

// The BIOS takes rows, columns, line counts and the write-string mode in byte registers,
// so the screen layer's 16-bit values reach it cut to their low byte.
constexpr uint8_t Byte(int value) {
  return static_cast<uint8_t>(value);
}
// The count of the write-string service is the word register CX.
constexpr uint16_t Word(int value) {
  return static_cast<uint16_t>(value);
}

}  // namespace

void TextOutput::ScrollRect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t lines,
                            int16_t foreground, int16_t background, bool up) {
  bios_.Scroll(up, Byte(lines), machine::MakeAttribute(foreground, background), Byte(top - 1),
               Byte(left - 1), Byte(bottom - 1), Byte(right - 1));
}

void TextOutput::ScrollCurrentRect(int16_t lines, int16_t foreground, int16_t background, bool up) {
  const Rect& r = video_.CurrentRect();
  if (lines < 0) lines = 1;
  if (lines > r.bottom - r.top) lines = 0;
  ScrollRect(r.left, r.top, r.right, r.bottom, lines, static_cast<int16_t>(foreground % 16),
             static_cast<int16_t>(background % 16), up);
}

void TextOutput::WriteRun(int16_t column, int16_t row, uint8_t character, int16_t count,
                          uint8_t attribute) {
  video_.PlaceCursor(column, row);
  if (count <= 0) return;
  bios_.WriteCharAttr(character, attribute, count);
}

// The cursor is hidden while the runs are written, so that it does not flash along the
// border as each run places it.
void TextOutput::DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t style,
                           int16_t foreground, int16_t background) {
  const FrameCharacters f = ChooseFrame(style);
  const auto w = static_cast<int16_t>(right - left - 1);
  const auto h = static_cast<int16_t>(bottom - top - 1);
  const uint8_t attr = machine::MakeAttribute(foreground, background);
  video_.SetCursorHidden(true);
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
  video_.SetCursorHidden(false);
}

// Where the BIOS lacks the write-string service, its work is done character by character
// with the services every BIOS has, to the same cells and cursor.
void TextOutput::WriteCells(int16_t column, int16_t row, std::string_view text, int16_t count,
                            int16_t foreground, int16_t background, int16_t mode) {
  const uint8_t service = Byte(mode % 4);
  const uint8_t attr = machine::MakeAttribute(foreground % 16, background % 16);
  // As the service reads the mode: a negative one has its low bits in the byte register.
  const bool pairs = (service & 2) != 0;
  const std::size_t needed = static_cast<std::size_t>(count) * (pairs ? 2 : 1);
  if (count <= 0 || text.size() < needed) {
    if (count <= 0) return;
    count = static_cast<int16_t>(text.size() / (pairs ? 2 : 1));
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (bios_.ModelByte() == kModelWithWriteString) {
    // An empty view may point nowhere; with no string the service does nothing at all.
    if (bytes != nullptr) {
      bios_.WriteString(service, attr, bytes, Word(count), Byte(row - 1), Byte(column - 1));
    }
    return;
  }
  machine::WriteStringByCharacters(bios_, service, attr, bytes, count, Byte(row - 1),
                                   Byte(column - 1));
}

}  // namespace screen
