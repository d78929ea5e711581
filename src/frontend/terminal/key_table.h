#pragma once
// The PC keys a terminal can deliver, as data: which terminal key gives which PC key.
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
//   delivered; characters outside ASCII arrive as Unicode and are converted to code page
//   437 (a character without a code page 437 form is dropped).
// - Modified cursor and function keys (Ctrl-Left, Shift-F1, ...): only where the terminal
//   reports them. Curses assigns their key codes at run time, so they are looked up by
//   capability name at start-up; the xterm-style sequences ESC [ n ; m ~ and
//   ESC [ 1 ; m X that curses leaves undecoded are parsed as a fallback.
#include <cstdint>
#include <span>

namespace frontend::terminal {

// The PC keys that have scan codes of their own: function and cursor keys.
// clang-format off
enum class NamedKey : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
};
// clang-format on
inline constexpr int kNamedKeyCount = 22;

enum class Modifier : uint8_t { kNone, kShift, kCtrl, kAlt };

// The scan code a named key gives with a modifier held.
struct NamedKeyRow {
  NamedKey key;
  uint8_t plain, shift, ctrl, alt;
};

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

// A character sent after ESC for Alt held, and the PC's Alt scan code.
struct AltKeyRow {
  char ch;
  uint8_t scanCode;
};

// Keypad keys in application mode (ESC O X) that stand for plain characters.
struct KeypadCharRow {
  char final;
  uint8_t code;
};

// The tables; each row is one terminal key.
std::span<const NamedKeyRow> NamedKeys();
std::span<const CursesKeyRow> CursesKeys();
std::span<const CapabilityKeyRow> CapabilityKeys();
std::span<const TildeKeyRow> TildeKeys();
std::span<const LetterKeyRow> LetterKeys();
std::span<const AltKeyRow> AltKeys();
std::span<const KeypadCharRow> KeypadChars();

// Extended keys without a named key of their own.
inline constexpr uint8_t kScanShiftTab = 15;
inline constexpr uint8_t kScanCtrlTwo = 3;  // Ctrl-2 / Ctrl-@: 0 followed by 3

uint8_t ScanCode(NamedKey key, Modifier modifier);

}  // namespace frontend::terminal
