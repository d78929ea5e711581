#include "frontend/terminal/key_table.h"

#include <curses.h>

#include <array>

namespace frontend::terminal {

namespace {

using enum NamedKey;
using enum Modifier;

// Scan codes of the PC keyboard BIOS (interrupt 16h); the Ctrl and Alt codes of the cursor
// keys and of F11/F12 are those of the enhanced keyboard. Shift does not change the scan
// code of a cursor key.
// clang-format off
constexpr auto kNamedKeyTable = std::to_array<NamedKeyRow>({
  // key        plain shift ctrl alt
  {kF1,          59,   84,   94, 104},
  {kF2,          60,   85,   95, 105},
  {kF3,          61,   86,   96, 106},
  {kF4,          62,   87,   97, 107},
  {kF5,          63,   88,   98, 108},
  {kF6,          64,   89,   99, 109},
  {kF7,          65,   90,  100, 110},
  {kF8,          66,   91,  101, 111},
  {kF9,          67,   92,  102, 112},
  {kF10,         68,   93,  103, 113},
  {kF11,        133,  135,  137, 139},
  {kF12,        134,  136,  138, 140},
  {kUp,          72,   72,  141, 152},
  {kDown,        80,   80,  145, 160},
  {kLeft,        75,   75,  115, 155},
  {kRight,       77,   77,  116, 157},
  {kHome,        71,   71,  119, 151},
  {kEnd,         79,   79,  117, 159},
  {kPageUp,      73,   73,  132, 153},
  {kPageDown,    81,   81,  118, 161},
  {kInsert,      82,   82,  146, 162},
  {kDelete,      83,   83,  147, 163},
});

// Key codes with a fixed value. The function keys KEY_F(n) follow a rule instead of rows
// (see CursesFunctionKey in the decoder). The keypad corners and the Find/Select keys of
// VT220-style entries are Home, PgUp, End and PgDn.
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

// Alt+letter gives the scan code of the letter's key; Alt+digit, Alt+- and Alt+= the
// codes 120 to 131.
constexpr auto kAltKeyTable = std::to_array<AltKeyRow>({
  {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20},
  {'y', 21}, {'u', 22}, {'i', 23}, {'o', 24}, {'p', 25},
  {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33}, {'g', 34},
  {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38},
  {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48},
  {'n', 49}, {'m', 50},
  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124},
  {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129},
  {'-', 130}, {'=', 131},
});

// ESC O X of the numeric keypad in application mode (the curses keypad mode turns it on).
constexpr auto kKeypadCharTable = std::to_array<KeypadCharRow>({
  {'M', 13},  {'X', '='}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'},
  {'n', '.'}, {'o', '/'},
  {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'},
  {'u', '5'}, {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'},
});
// clang-format on

static_assert(kNamedKeyTable.size() == kNamedKeyCount);
static_assert(kCursesKeyTable.size() == 26);
static_assert(kCapabilityKeyTable.size() == 26);
static_assert(kTildeKeyTable.size() == 20);
static_assert(kLetterKeyTable.size() == 10);
static_assert(kAltKeyTable.size() == 38);
static_assert(kKeypadCharTable.size() == 18);

constexpr bool NamedKeysInOrder() {
  for (std::size_t i = 0; i < kNamedKeyTable.size(); ++i) {
    if (static_cast<std::size_t>(kNamedKeyTable[i].key) != i) return false;
  }
  return true;
}
static_assert(NamedKeysInOrder(), "ScanCode indexes the table by key");

}  // namespace

std::span<const NamedKeyRow> NamedKeys() {
  return kNamedKeyTable;
}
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
std::span<const AltKeyRow> AltKeys() {
  return kAltKeyTable;
}
std::span<const KeypadCharRow> KeypadChars() {
  return kKeypadCharTable;
}

uint8_t ScanCode(NamedKey key, Modifier modifier) {
  const NamedKeyRow& row = kNamedKeyTable[static_cast<std::size_t>(key)];
  switch (modifier) {
    case kShift:
      return row.shift;
    case kCtrl:
      return row.ctrl;
    case kAlt:
      return row.alt;
    case kNone:
      break;
  }
  return row.plain;
}

}  // namespace frontend::terminal
