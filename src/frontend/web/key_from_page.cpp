/*
 * Unpacks a key event that arrives as one integer and turns it into a PC key. The low 21 bits hold
 * the value, the next two the modifier and bits 24 and up the kind, which decides how the value is
 * read. A value that its kind does not accept gives no key.
 */
#include "frontend/web/key_from_page.h"

#include "text/cp437.h"

namespace web {

namespace {

// 21 bits are enough for the highest Unicode code point, 0x10FFFF.
constexpr uint32_t kValueMask = 0x1FFFFF;

std::optional<machine::Key> CharacterKey(uint32_t codePoint) {
  // A control character arrives only through its own key.
  if (codePoint < 32 || codePoint == 127) return std::nullopt;
  const std::optional<uint8_t> code = text::UnicodeToCp437(static_cast<char32_t>(codePoint));
  if (!code) return std::nullopt;
  return machine::Key::Plain(*code);
}

std::optional<machine::Key> NamedKey(uint32_t index, machine::Modifier modifier) {
  // The range is checked before the cast, so KeyOf sees only existing named keys.
  if (index >= machine::kNamedKeyCount) return std::nullopt;
  return machine::KeyOf(static_cast<machine::NamedKey>(index), modifier);
}

}  // namespace

std::optional<machine::Key> KeyFromPage(int packed) {
  const auto bits = static_cast<uint32_t>(packed);
  const uint32_t value = bits & kValueMask;
  const auto modifier = static_cast<machine::Modifier>((bits >> 21) & 3);
  switch (static_cast<PageKeyKind>(bits >> 24)) {
    case PageKeyKind::kCharacter:
      return CharacterKey(value);
    case PageKeyKind::kNamed:
      return NamedKey(value, modifier);
    case PageKeyKind::kControl:
      // Backspace, Tab, Enter and Escape by their ASCII codes.
      if (value == 8 || value == 9 || value == 13 || value == 27) {
        return machine::Key::Plain(static_cast<uint8_t>(value));
      }
      return std::nullopt;
    case PageKeyKind::kCtrlLetter:
      if (value < 'a' || value > 'z') return std::nullopt;
      // Ctrl-C arrives as 'c' and gives 99 - 97 + 1 = 3; capitals are refused above.
      return machine::Key::Plain(static_cast<uint8_t>(value - 'a' + 1));
    case PageKeyKind::kAlt: {
      // Checked before the narrowing to char, which could turn a larger value into another
      // character.
      if (value > 127) return std::nullopt;
      const std::optional<uint8_t> scan = machine::AltScanCode(static_cast<char>(value));
      if (!scan) return std::nullopt;
      return machine::Key::Extended(*scan);
    }
    case PageKeyKind::kShiftTab:
      return machine::Key::Extended(machine::kScanShiftTab);
  }
  return std::nullopt;
}

}  // namespace web
