#pragma once
// The text console: a current window, one cursor (the BIOS cursor, shared with
// PlaceCursor), the text attribute, and text output that acts on CR, LF, BS and BEL (or
// shows them as glyphs), wraps at the window's right edge and scrolls the window at its
// bottom.
#include <cstdint>
#include <string_view>

#include "machine/video_bios.h"
#include "screen/rect.h"

namespace screen {

class Console {
 public:
  explicit Console(machine::VideoBios& bios) : bios_(bios) {}

  // Screen coordinates; an invalid rectangle is ignored. The cursor goes to the top left.
  void SetWindow(int16_t left, int16_t top, int16_t right, int16_t bottom);
  const Rect& Window() const { return window_; }
  // Window-relative, 1-based; ignored outside the window.
  void MoveTo(int16_t column, int16_t row);
  int16_t CursorColumn() const;
  int16_t CursorRow() const;
  void ClearWindow();
  void ClearToLineEnd();

  uint8_t TextAttribute() const { return attribute_; }
  void SetTextAttribute(uint8_t attribute) { attribute_ = attribute; }
  // Bits 0-3 and the blink bit; a value above 15 gives (c and 15) with the blink bit.
  void SetForeground(uint8_t colour);
  // The low three bits go into bits 4-6.
  void SetBackground(uint8_t colour);
  // The two fixed colour settings: light grey on black, black on light grey.
  void GreyOnBlack();
  void BlackOnGrey();
  // Back to the attribute found under the cursor when the console started.
  void RestoreStartAttribute() { attribute_ = startAttribute_; }
  // Called once the video mode is set: the start attribute is read from the screen.
  void Start();

  void Write(std::string_view text);
  void Write(char ch);
  // Every byte as its glyph, CR, LF, BS and BEL included; wraps and scrolls like Write.
  // For text the user typed, which must not move the cursor out of its field or box.
  void WriteGlyphs(std::string_view text);

 private:
  void NewLine(int& row);
  void Put(std::string_view text, bool carryOutControls);

  machine::VideoBios& bios_;
  Rect window_;
  uint8_t attribute_ = machine::MakeAttribute(7, 0);
  uint8_t startAttribute_ = machine::MakeAttribute(7, 0);
};

}  // namespace screen
