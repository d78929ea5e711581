#pragma once
// The keys the page queues, as the PC's keyboard gives them. The page packs each key into
// one number: its kind in bits 24-27, a modifier in bits 21-22 and its value in bits 0-20.
#include <cstdint>
#include <optional>

#include "machine/scan_codes.h"

namespace web {

enum class PageKeyKind : uint8_t {
  kCharacter = 1,   // a typed or pasted character: its Unicode code point
  kNamed = 2,       // a key with a scan code: machine::NamedKey, with a modifier
  kControl = 3,     // Enter, ESC, Backspace, Tab: the control code itself
  kCtrlLetter = 4,  // Ctrl with a letter: the lower-case letter
  kAlt = 5,         // Alt with a letter, a digit, "-" or "=": the lower-case character
  kShiftTab = 6,
};

constexpr int PackPageKey(PageKeyKind kind, uint32_t value,
                          machine::Modifier modifier = machine::Modifier::kNone) {
  return static_cast<int>(static_cast<uint32_t>(kind) << 24 |
                          static_cast<uint32_t>(modifier) << 21 | (value & 0x1FFFFF));
}

// The PC key of a packed key; none for a character without a code page 437 form or a key
// the PC has not.
std::optional<machine::Key> KeyFromPage(int packed);

}  // namespace web
