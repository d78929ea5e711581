#pragma once
// The keys of the PC keyboard as the keyboard BIOS (interrupt 16h) delivers them: a plain
// code (a code page 437 character or a control code), or an extended key, which the key
// buffer holds as a zero followed by the key's scan code. Every scan code of the program
// is written here, once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>

namespace machine {

// One key press: a plain code, or an extended key given by its scan code.
struct Key {
  uint8_t code = 0;
  bool extended = false;

  static constexpr Key Plain(uint8_t code) { return {code, false}; }
  static constexpr Key Extended(uint8_t scanCode) { return {scanCode, true}; }
  bool operator==(const Key&) const = default;
};
// As the key buffer holds the key: "{13}" for a plain code, "{0 59}" for an extended key.
std::ostream& operator<<(std::ostream& out, const Key& key);

// The PC keys that have scan codes of their own: function and cursor keys.
// clang-format off
enum class NamedKey : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
};
// clang-format on
inline constexpr std::size_t kNamedKeyCount = 22;

enum class Modifier : uint8_t { kNone, kShift, kCtrl, kAlt };

// A named key, its name on the key cap and the scan code it gives with a modifier held.
struct NamedKeyRow {
  NamedKey key;
  const char* name;
  uint8_t plain, shift, ctrl, alt;
};

// The Ctrl and Alt codes of the cursor keys and of F11/F12 are those of the enhanced
// keyboard. Shift does not change the scan code of a cursor key.
// clang-format off
inline constexpr std::array<NamedKeyRow, kNamedKeyCount> kNamedKeys = {{
  // key                 name    plain shift ctrl alt
  {NamedKey::kF1,        "F1",     59,   84,   94, 104},
  {NamedKey::kF2,        "F2",     60,   85,   95, 105},
  {NamedKey::kF3,        "F3",     61,   86,   96, 106},
  {NamedKey::kF4,        "F4",     62,   87,   97, 107},
  {NamedKey::kF5,        "F5",     63,   88,   98, 108},
  {NamedKey::kF6,        "F6",     64,   89,   99, 109},
  {NamedKey::kF7,        "F7",     65,   90,  100, 110},
  {NamedKey::kF8,        "F8",     66,   91,  101, 111},
  {NamedKey::kF9,        "F9",     67,   92,  102, 112},
  {NamedKey::kF10,       "F10",    68,   93,  103, 113},
  {NamedKey::kF11,       "F11",   133,  135,  137, 139},
  {NamedKey::kF12,       "F12",   134,  136,  138, 140},
  {NamedKey::kUp,        "Up",     72,   72,  141, 152},
  {NamedKey::kDown,      "Down",   80,   80,  145, 160},
  {NamedKey::kLeft,      "Left",   75,   75,  115, 155},
  {NamedKey::kRight,     "Right",  77,   77,  116, 157},
  {NamedKey::kHome,      "Home",   71,   71,  119, 151},
  {NamedKey::kEnd,       "End",    79,   79,  117, 159},
  {NamedKey::kPageUp,    "PgUp",   73,   73,  132, 153},
  {NamedKey::kPageDown,  "PgDn",   81,   81,  118, 161},
  {NamedKey::kInsert,    "Ins",    82,   82,  146, 162},
  {NamedKey::kDelete,    "Del",    83,   83,  147, 163},
}};
// clang-format on

constexpr bool NamedKeysInOrder() {
  for (std::size_t i = 0; i < kNamedKeys.size(); ++i) {
    if (static_cast<std::size_t>(kNamedKeys[i].key) != i) return false;
  }
  return true;
}
static_assert(NamedKeysInOrder(), "ScanCode indexes the table by key");

constexpr uint8_t ScanCode(NamedKey key, Modifier modifier = Modifier::kNone) {
  const NamedKeyRow& row = kNamedKeys[static_cast<std::size_t>(key)];
  switch (modifier) {
    case Modifier::kShift:
      return row.shift;
    case Modifier::kCtrl:
      return row.ctrl;
    case Modifier::kAlt:
      return row.alt;
    case Modifier::kNone:
      break;
  }
  return row.plain;
}

// The extended key that a named key gives with a modifier held.
constexpr Key KeyOf(NamedKey key, Modifier modifier = Modifier::kNone) {
  return Key::Extended(ScanCode(key, modifier));
}

// Extended keys without a named key of their own.
inline constexpr uint8_t kScanCtrlTwo = 3;  // Ctrl-2 / Ctrl-@: 0 followed by 3
inline constexpr uint8_t kScanShiftTab = 15;

// A character typed with Alt held, and the extended key's scan code.
struct AltKeyRow {
  char ch;
  uint8_t scanCode;
};

// Alt+letter gives the scan code of the letter's key, following the rows Q..P (16..25),
// A..L (30..38) and Z..M (44..50); Alt+digit, Alt+- and Alt+= give the codes 120 to 131.
// clang-format off
inline constexpr std::array<AltKeyRow, 38> kAltKeys = {{
  {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20},
  {'y', 21}, {'u', 22}, {'i', 23}, {'o', 24}, {'p', 25},
  {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33}, {'g', 34},
  {'h', 35}, {'j', 36}, {'k', 37}, {'l', 38},
  {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48},
  {'n', 49}, {'m', 50},
  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124},
  {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129},
  {'-', 130}, {'=', 131},
}};
// clang-format on

// The scan code of Alt with a lower-case letter, a digit, "-" or "="; none for any other.
constexpr std::optional<uint8_t> AltScanCode(char ch) {
  for (const AltKeyRow& row : kAltKeys) {
    if (row.ch == ch) return row.scanCode;
  }
  return std::nullopt;
}

}  // namespace machine
