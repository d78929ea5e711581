#include "frontend/web/screen_image.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace web {

namespace {

// The 16 colours of the PC's colour adapter, as 0xRRGGBB.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
};

// A palette colour as the canvas's RGBA bytes read as one little-endian word.
constexpr uint32_t Word(int colour) {
  const uint32_t rgb = kPalette[static_cast<size_t>(colour)];
  return 0xff000000u | ((rgb & 0xffu) << 16) | (rgb & 0xff00u) | ((rgb >> 16) & 0xffu);
}

constexpr int32_t kWithCursor = 1 << 16;
constexpr int32_t kInkHidden = 1 << 17;

// The pixel rows of the cursor in a 16-row cell: the underline shapes of the colour
// adapter (start 6 or 7) lie on the last two rows, as a VGA shows them; other shapes of an
// 8-row cell are doubled, and the monochrome adapter's 14-row shapes are scaled.
std::pair<int, int> CursorRows(const ScreenImage::Cursor& cursor, int videoMode) {
  constexpr int kLast = ScreenImage::kCellHeight - 1;
  int start = cursor.start & 0x1f;
  int end = cursor.end & 0x1f;
  if (videoMode == 7) {
    start = start * ScreenImage::kCellHeight / 14;
    end = (end + 1) * ScreenImage::kCellHeight / 14 - 1;
  } else if (start >= 6 && end <= 7) {
    start += 8;
    end += 8;
  } else {
    start *= 2;
    end = end * 2 + 1;
  }
  return {std::min(start, kLast), std::min(end, kLast)};
}

}  // namespace

ScreenImage::ScreenImage() : pixels_(new uint32_t[static_cast<size_t>(kWidth) * kHeight]) {
  drawn_.fill(-1);
}

ScreenImage::Look ScreenImage::LookOf(uint8_t attribute) const {
  if (videoMode_ != 7) return {Word(attribute & 0x0f), Word((attribute >> 4) & 0x07), false};
  // The monochrome adapter: black on black, black on light (reverse), else light on black,
  // bright with bit 3, underlined with foreground 1.
  const int fg = attribute & 0x07;
  const int bg = (attribute >> 4) & 0x07;
  if (fg == 0 && bg == 0) return {Word(0), Word(0), false};
  if (fg == 0 && bg == 7) return {Word(0), Word(7), false};
  return {(attribute & 0x08) != 0 ? Word(15) : Word(7), Word(0), fg == 1};
}

bool ScreenImage::Paint(int videoMode, const Cursor& cursor, bool inkShown) {
  if (videoMode != videoMode_) {
    videoMode_ = videoMode;
    drawn_.fill(-1);
  }
  if (cursor.start != lastCursor_.start || cursor.end != lastCursor_.end) {
    const int index = lastCursor_.row * kColumns + lastCursor_.column;  // its shape changed
    if (index >= 0 && index < kColumns * kRows) drawn_[static_cast<size_t>(index)] = -1;
  }
  lastCursor_ = cursor;
  bool changed = false;
  for (int index = 0; index < kColumns * kRows; ++index) {
    const uint8_t ch = cells_[static_cast<size_t>(2 * index)];
    const uint8_t attribute = cells_[static_cast<size_t>(2 * index + 1)];
    const bool withCursor = cursor.shown && cursor.row * kColumns + cursor.column == index;
    const bool inkHidden = (attribute & 0x80) != 0 && !inkShown;
    const int32_t look = (ch << 8 | attribute) | (withCursor ? kWithCursor : 0) |
                         (inkHidden ? kInkHidden : 0);
    if (drawn_[static_cast<size_t>(index)] == look) continue;
    drawn_[static_cast<size_t>(index)] = look;
    DrawCell(index, look, cursor);
    changed = true;
  }
  return changed;
}

void ScreenImage::DrawCell(int index, int32_t look, const Cursor& cursor) {
  const int ch = (look >> 8) & 0xff;
  const Look colours = LookOf(static_cast<uint8_t>(look & 0xff));
  const bool inkHidden = (look & kInkHidden) != 0;
  int cursorFrom = kCellHeight;
  int cursorTo = -1;
  if ((look & kWithCursor) != 0) std::tie(cursorFrom, cursorTo) = CursorRows(cursor, videoMode_);
  const int row = index / kColumns;
  const int column = index % kColumns;
  uint32_t* out = pixels_.get() + static_cast<size_t>(row * kCellHeight * kWidth +
                                                       column * kCellWidth);
  for (int y = 0; y < kCellHeight; ++y, out += kWidth) {
    int bits = inkHidden ? 0 : font_[static_cast<size_t>(ch * kCellHeight + y)];
    if (colours.underline && !inkHidden && y == kCellHeight - 2) bits = 0xff;
    if (y >= cursorFrom && y <= cursorTo) bits = 0xff;
    for (int x = 0; x < kCellWidth; ++x) {
      out[x] = (bits & (0x80 >> x)) != 0 ? colours.ink : colours.paper;
    }
  }
}

}  // namespace web

// The page's hold on the picture (web/page.js): one made per page, never freed.
extern "C" {

EMSCRIPTEN_KEEPALIVE web::ScreenImage* tavo_screen_image_create() {
  return new web::ScreenImage();
}

EMSCRIPTEN_KEEPALIVE uint8_t* tavo_screen_image_font(web::ScreenImage* image) {
  return image->Font();
}

EMSCRIPTEN_KEEPALIVE uint8_t* tavo_screen_image_cells(web::ScreenImage* image) {
  return image->Cells();
}

EMSCRIPTEN_KEEPALIVE const uint32_t* tavo_screen_image_pixels(const web::ScreenImage* image) {
  return image->Pixels();
}

EMSCRIPTEN_KEEPALIVE int tavo_screen_image_paint(web::ScreenImage* image, int videoMode, int row,
                                                 int column, int start, int end, int cursorShown,
                                                 int inkShown) {
  const web::ScreenImage::Cursor cursor{row, column, start, end, cursorShown != 0};
  return image->Paint(videoMode, cursor, inkShown != 0) ? 1 : 0;
}

}  // extern "C"
