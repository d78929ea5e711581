#pragma once
// The PC keys a terminal can deliver, as data: which terminal key gives which PC key. The
// scan codes themselves are those of machine/scan_codes.h; the tables here name the PC key.
//
// A PC key reaches the program as a plain code (a code page 437 character or a control
// code) or as an extended key, a zero followed by the key's scan code. The terminal sends
// characters, control bytes, key codes that curses decoded and escape sequences that it
// did not; the tables below turn each of them into one PC key.
//
// PC keys a terminal cannot deliver, and what stands in for them:
// - Ctrl-Enter (10): terminals send Enter for it; Ctrl-J gives 10.
// - Ctrl-Backspace (127): terminals send 127 for Backspace itself, so 127, Ctrl-H and the
//   Backspace key code all give Backspace (8).
// - Alt+key: arrives as ESC followed by the key; a short delay tells it from ESC alone.
// - Ctrl-2 (0 followed by 3): arrives as the byte 0 (Ctrl-@, Ctrl-Space).
// - Ctrl-Break, Print Screen, SysRq, Pause, the keypad's 5 and Alt+keypad digits: never
//   delivered; characters outside ASCII arrive in the terminal's character set and are
//   converted to code page 437 (a character without a code page 437 form is dropped).
// - Modified cursor and function keys (Ctrl-Left, Shift-F1, ...): only where the terminal
//   reports them. Curses assigns their key codes at run time, so they are looked up by
//   capability name at start-up; the xterm-style sequences ESC [ n ; m ~ and
//   ESC [ 1 ; m X that curses leaves undecoded are parsed as a fallback.
#include <cstdint>
#include <span>

#include "machine/scan_codes.h"

namespace frontend::terminal {

using machine::Modifier;
using machine::NamedKey;

// A curses key code of fixed value (<curses.h>) and the PC key it stands for.
struct CursesKeyRow {
  int cursesCode;
  NamedKey key;
  Modifier modifier;
};

// A key whose curses code is assigned at run time, by its terminfo capability name.
struct CapabilityKeyRow {
  const char* capability;
  NamedKey key;
  Modifier modifier;
};

// The final character of ESC [ n ~ with its number n.
struct TildeKeyRow {
  int number;
  NamedKey key;
};

// The final character of ESC [ X, ESC [ 1 ; m X and ESC O X.
struct LetterKeyRow {
  char final;
  NamedKey key;
};

// Keypad keys in application mode (ESC O X) that stand for plain characters.
struct KeypadCharRow {
  char final;
  uint8_t code;
};

// The tables; each row is one terminal key. Alt with a character is machine::kAltKeys.
std::span<const CursesKeyRow> CursesKeys();
std::span<const CapabilityKeyRow> CapabilityKeys();
std::span<const TildeKeyRow> TildeKeys();
std::span<const LetterKeyRow> LetterKeys();
std::span<const KeypadCharRow> KeypadChars();

}  // namespace frontend::terminal
