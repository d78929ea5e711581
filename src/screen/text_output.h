#pragma once
// Drawing in absolute screen coordinates through the video BIOS: clearing and scrolling
// rectangles, runs of one character, box frames in sixteen line styles, and strings
// written in the manner of the BIOS write-string service.
#include <cstdint>
#include <string_view>

#include "machine/video_bios.h"

namespace screen {

class Video;

// FrameStyle 0..16: bit 0 left, 1 top, 2 right, 3 bottom double; above 16 the low byte is
// the fill character; -1 no frame.
inline constexpr int16_t kNoFrame = -1;
inline constexpr int16_t kSingleFrame = 0;
inline constexpr int16_t kDoubleFrame = 15;

class TextOutput {
 public:
  TextOutput(machine::VideoBios& bios, Video& video) : bios_(bios), video_(video) {}

  void ScrollRect(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t lines,
                  int16_t foreground, int16_t background, bool up);
  void ScrollCurrentRect(int16_t lines, int16_t foreground, int16_t background, bool up);
  void WriteRun(int16_t column, int16_t row, uint8_t character, int16_t count, uint8_t attribute);
  void DrawFrame(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t style,
                 int16_t foreground, int16_t background);
  // Modes 0/1: count characters in the given colours; 2/3: count character-attribute pairs.
  // Even modes leave the cursor where it was, odd modes after the text.
  void WriteCells(int16_t column, int16_t row, std::string_view text, int16_t count,
                  int16_t foreground, int16_t background, int16_t mode);

 private:
  machine::VideoBios& bios_;
  Video& video_;
};

}  // namespace screen
