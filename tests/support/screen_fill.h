#pragma once
// A screen full of distinct cells, for tests of what a dialog gives back.
#include <cstddef>
#include <cstdint>

#include "machine/video_bios.h"
#include "ui/toolkit.h"

namespace test_support {

// Fills the whole screen with letters in changing colours, so that cells given back can be
// told from cleared ones.
inline void FillScreen(machine::VideoBios& video) {
  uint8_t* memory = video.Memory();
  for (int row = 0; row < machine::kScreenRows; ++row) {
    for (int column = 0; column < video.Columns(); ++column) {
      const auto cell = static_cast<std::size_t>((row * video.Columns() + column) * 2);
      memory[cell] = static_cast<uint8_t>('a' + (row * 3 + column) % 26);
      memory[cell + 1] = static_cast<uint8_t>(0x10 * (row % 7) + 1 + column % 15);
    }
  }
}

inline void FillScreen(ui::Toolkit& tk) {
  FillScreen(tk.pc.Video());
}

}  // namespace test_support
