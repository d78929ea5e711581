#pragma once
// The picture of the screen on the page's canvas: 80 x 25 cells of 8 x 16 pixels, drawn
// from a bitmap font of code page 437 in the PC's 16 colours (or the monochrome adapter's
// shades), with blinking ink and the hardware cursor. Only cells whose look changed are
// drawn again. The page writes the font and the cells into it and puts its pixels (RGBA
// bytes, as the canvas takes them) on the canvas.
#include <array>
#include <cstdint>
#include <memory>

namespace web {

class ScreenImage {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;
  static constexpr int kWidth = kColumns * kCellWidth;
  static constexpr int kHeight = kRows * kCellHeight;

  struct Cursor {
    int row = 0;
    int column = 0;
    int start = 6;  // the scan lines the cursor covers, as the video service sets them
    int end = 7;
    bool shown = false;  // set, and in the visible phase of its blinking
  };

  ScreenImage();

  // 256 glyphs of 16 rows, a byte a row, 80h the leftmost pixel.
  uint8_t* Font() { return font_.data(); }
  // The cells as video memory holds them: character, attribute.
  uint8_t* Cells() { return cells_.data(); }
  // kWidth x kHeight pixels, row by row, each the bytes red, green, blue, alpha.
  const uint32_t* Pixels() const { return pixels_.get(); }

  // Draws the cells whose look changed in video mode 3 (colour) or 7 (monochrome); inkShown
  // is the phase of blinking characters. True if any cell was drawn.
  bool Paint(int videoMode, const Cursor& cursor, bool inkShown);

 private:
  struct Look {
    uint32_t ink;
    uint32_t paper;
    bool underline;
  };
  Look LookOf(uint8_t attribute) const;
  void DrawCell(int index, int32_t look, const Cursor& cursor);

  std::array<uint8_t, 256 * kCellHeight> font_{};
  std::array<uint8_t, 2 * kColumns * kRows> cells_{};
  std::unique_ptr<uint32_t[]> pixels_;  // every pixel drawn at the first paint
  std::array<int32_t, kColumns * kRows> drawn_{};  // the look each cell shows, -1 none yet
  int videoMode_ = -1;
  Cursor lastCursor_;
};

}  // namespace web
