#pragma once
// The emulated PC's display, keyboard, speaker and clock on a terminal through curses.
//
// Present() copies the cells that changed since the last call into the curses screen,
// each code page 437 character in its attribute's colours as itself where the terminal's
// character set has it, as a stand-in otherwise (glyph_stand_in.h), places the cursor and
// updates the terminal once. A terminal smaller than the emulated screen shows
// a notice instead until it is made large enough; a larger one shows the screen at its top
// left. PollInput() blocks in wgetch, reading byte by byte, waking at least once a second
// to look for a terminating signal, and never spins.
#include <array>
#include <cstdint>

#include "frontend/terminal/full_screen_terminal.h"
#include "frontend/terminal/key_decoder.h"
#include "machine/host.h"
#include "machine/video_bios.h"

namespace frontend::terminal {

class TerminalHost : public machine::Host {
 public:
  static constexpr int kWakeIntervalMs = 1000;

  explicit TerminalHost(FullScreenTerminal& terminal);

  void Present(const machine::Pc& pc) override;
  void PollInput(machine::KeyBuffer& keys, int waitMs) override;
  void Tone(int hertz) override;
  void Sleep(int milliseconds) override;
  machine::CalendarDate Today() override;
  // A terminating signal ends the run also in the middle of a file operation.
  void CheckStop() override;

 private:
  bool Fits() const;
  // Draws every cell again, after a resize or the size notice.
  void Repaint();
  void DrawCells();
  void DrawCell(int row, int column, uint8_t ch, uint8_t attribute);
  void ShowSizeNotice();
  void PlaceCursor();
  void SetCursorVisible(bool visible);
  void Update();
  // Pushes decoded keys into the key buffer; true when there was one.
  static bool PushKeys(machine::KeyBuffer& keys, const DecodeResult& result);

  FullScreenTerminal& terminal_;
  KeyDecoder decoder_;
  // The emulated screen as last presented, and whether stdscr shows it.
  std::array<uint8_t, machine::kMaxCells * 2> cells_{};
  int columns_ = 80;
  machine::CursorState cursor_;
  bool monochrome_ = false;
  bool presented_ = false;
  bool drawn_ = false;
  int cursorVisibility_ = -1;
};

}  // namespace frontend::terminal
