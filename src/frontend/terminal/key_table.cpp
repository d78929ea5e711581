#include "frontend/terminal/key_table.h"

#include <curses.h>

#include <array>

namespace frontend::terminal {

namespace {

using enum NamedKey;
using enum Modifier;

// Key codes with a fixed value. The function keys KEY_F(n) follow a rule instead of rows
// (see CursesFunctionKey in the decoder). The keypad corners and the Find/Select keys of
// VT220-style entries are Home, PgUp, End and PgDn.
// clang-format off
constexpr auto kCursesKeyTable = std::to_array<CursesKeyRow>({
  {KEY_UP,        kUp,       kNone},
  {KEY_DOWN,      kDown,     kNone},
  {KEY_LEFT,      kLeft,     kNone},
  {KEY_RIGHT,     kRight,    kNone},
  {KEY_HOME,      kHome,     kNone},
  {KEY_END,       kEnd,      kNone},
  {KEY_PPAGE,     kPageUp,   kNone},
  {KEY_NPAGE,     kPageDown, kNone},
  {KEY_IC,        kInsert,   kNone},
  {KEY_DC,        kDelete,   kNone},
  {KEY_A1,        kHome,     kNone},
  {KEY_A3,        kPageUp,   kNone},
  {KEY_C1,        kEnd,      kNone},
  {KEY_C3,        kPageDown, kNone},
  {KEY_FIND,      kHome,     kNone},
  {KEY_SELECT,    kEnd,      kNone},
  {KEY_SR,        kUp,       kShift},
  {KEY_SF,        kDown,     kShift},
  {KEY_SLEFT,     kLeft,     kShift},
  {KEY_SRIGHT,    kRight,    kShift},
  {KEY_SHOME,     kHome,     kShift},
  {KEY_SEND,      kEnd,      kShift},
  {KEY_SPREVIOUS, kPageUp,   kShift},
  {KEY_SNEXT,     kPageDown, kShift},
  {KEY_SIC,       kInsert,   kShift},
  {KEY_SDC,       kDelete,   kShift},
});

// Extended key names of ncurses' xterm-style entries: the digit is the xterm modifier
// (2 Shift, 3 Alt, 5 Ctrl, 6 Ctrl-Shift, which acts as Ctrl).
constexpr auto kCapabilityKeyTable = std::to_array<CapabilityKeyRow>({
  {"kUP5",  kUp,       kCtrl},
  {"kDN5",  kDown,     kCtrl},
  {"kLFT5", kLeft,     kCtrl},
  {"kRIT5", kRight,    kCtrl},
  {"kHOM5", kHome,     kCtrl},
  {"kEND5", kEnd,      kCtrl},
  {"kPRV5", kPageUp,   kCtrl},
  {"kNXT5", kPageDown, kCtrl},
  {"kIC5",  kInsert,   kCtrl},
  {"kDC5",  kDelete,   kCtrl},
  {"kLFT6", kLeft,     kCtrl},
  {"kRIT6", kRight,    kCtrl},
  {"kHOM6", kHome,     kCtrl},
  {"kEND6", kEnd,      kCtrl},
  {"kUP3",  kUp,       kAlt},
  {"kDN3",  kDown,     kAlt},
  {"kLFT3", kLeft,     kAlt},
  {"kRIT3", kRight,    kAlt},
  {"kHOM3", kHome,     kAlt},
  {"kEND3", kEnd,      kAlt},
  {"kPRV3", kPageUp,   kAlt},
  {"kNXT3", kPageDown, kAlt},
  {"kIC3",  kInsert,   kAlt},
  {"kDC3",  kDelete,   kAlt},
  {"kUP",   kUp,       kShift},
  {"kDN",   kDown,     kShift},
});

// ESC [ n ~ (VT220 and xterm); 7 and 8 are Home and End of rxvt.
constexpr auto kTildeKeyTable = std::to_array<TildeKeyRow>({
  { 1, kHome},   { 2, kInsert}, { 3, kDelete}, { 4, kEnd},
  { 5, kPageUp}, { 6, kPageDown}, { 7, kHome}, { 8, kEnd},
  {11, kF1},  {12, kF2},  {13, kF3},  {14, kF4},  {15, kF5},
  {17, kF6},  {18, kF7},  {19, kF8},  {20, kF9},  {21, kF10},
  {23, kF11}, {24, kF12},
});

// ESC [ X, ESC [ 1 ; m X and ESC O X.
constexpr auto kLetterKeyTable = std::to_array<LetterKeyRow>({
  {'A', kUp},   {'B', kDown}, {'C', kRight}, {'D', kLeft}, {'H', kHome}, {'F', kEnd},
  {'P', kF1},   {'Q', kF2},   {'R', kF3},    {'S', kF4},
});

// ESC O X of the numeric keypad in application mode (the curses keypad mode turns it on).
constexpr auto kKeypadCharTable = std::to_array<KeypadCharRow>({
  {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
  {'n', '.'}, {'o', '/'},
  {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
});
// clang-format on

static_assert(kCursesKeyTable.size() == 26);
static_assert(kCapabilityKeyTable.size() == 26);
static_assert(kTildeKeyTable.size() == 20);
static_assert(kLetterKeyTable.size() == 10);
static_assert(kKeypadCharTable.size() == 18);

}  // namespace

std::span<const CursesKeyRow> CursesKeys() {
  return kCursesKeyTable;
}
std::span<const CapabilityKeyRow> CapabilityKeys() {
  return kCapabilityKeyTable;
}
std::span<const TildeKeyRow> TildeKeys() {
  return kTildeKeyTable;
}
std::span<const LetterKeyRow> LetterKeys() {
  return kLetterKeyTable;
}
std::span<const KeypadCharRow> KeypadChars() {
  return kKeypadCharTable;
}

}  // namespace frontend::terminal
