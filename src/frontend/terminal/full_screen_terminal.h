#pragma once
// The terminal in full-screen mode for one program run: the one guard whose destruction
// restores it, on every way out (normal end, exception, or a signal turned into one).
//
// Start-up: a check that TERM names a terminal that can address the cursor, the locale and
// with it the terminal's character set (terminal_charset.h), curses in raw mode with keypad
// decoding, a short escape delay unless ESCDELAY is set, the colour pairs (when colours are
// wanted), then the signal handlers.
#include <curses.h>
#include <termios.h>

#include <string>

#include "frontend/terminal/colour_map.h"
#include "frontend/terminal/key_decoder.h"
#include "frontend/terminal/signal_guard.h"
#include "frontend/terminal/terminal_charset.h"

namespace frontend::terminal {

class FullScreenTerminal {
 public:
  static constexpr int kEscapeDelayMs = 20;

  // Throws std::runtime_error when standard input and output are not a terminal, TERM does
  // not name a terminal that can address the cursor (terminal_type.h), or the terminal
  // cannot be opened; the terminal is unchanged then. Without colours no colour is ever
  // sent, and Depth() is kNone.
  explicit FullScreenTerminal(bool colours);
  ~FullScreenTerminal();
  FullScreenTerminal(const FullScreenTerminal&) = delete;
  FullScreenTerminal& operator=(const FullScreenTerminal&) = delete;

  const TerminalCharset& Charset() const { return charset_; }
  ColourDepth Depth() const { return depth_; }
  int EscapeDelayMs() const;

  // Binds the key codes that curses assigned to the modified cursor keys of the
  // terminal's entry (Ctrl-Left and so on).
  void BindCapabilityKeys(KeyDecoder& decoder) const;

  // Brings curses' idea of the terminal size up to date where a resize went unnoticed
  // (one during start-up, before the resize handler was in place); true if it changed.
  bool SyncSize();

  // Throws machine::InputClosed{128 + signal} when a terminating signal arrived, or when
  // the terminal has gone away.
  void CheckInputOpen();
  // The terminal has input to read, or an end of file or error to report, at once.
  bool InputReady() const;
  // The terminal hung up: nothing more is written to it.
  bool HungUp() const { return hungUp_; }

 private:
  void StartColours();
  static std::string ResetString();
  // The end on a terminal without an alternate screen: a cleared screen, the cursor at the
  // top left, so that the shell's prompt starts clean.
  static void LeaveClearedScreen();

  TerminalCharset charset_;
  termios savedModes_{};
  bool haveSavedModes_ = false;
  SignalGuard signals_;
  SCREEN* screen_ = nullptr;
  ColourDepth depth_ = ColourDepth::kNone;
  bool hungUp_ = false;
  bool alternateScreen_ = true;  // the entry switches to an alternate screen and back
};

}  // namespace frontend::terminal
