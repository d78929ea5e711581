/*
 * Reads keys for the dialogs, opening the help on F1 before a caller sees it, and sounds the beep.
 * GetKey tells extended keys from characters; callers that want control codes pass its result on
 * to MapKey.
 */
#include "ui/keyboard.h"

#include <array>
#include <utility>

#include "machine/pc.h"

namespace ui {

namespace {

using machine::Modifier;
using machine::NamedKey;
using machine::ScanCode;

// Extended scan code -> control code of the same meaning.
// clang-format off
constexpr std::array<std::pair<uint8_t, uint8_t>, 12> kKeyMap = {{
  {ScanCode(NamedKey::kLeft), key::kLeft},
  {ScanCode(NamedKey::kRight), key::kRight},
  {ScanCode(NamedKey::kUp), key::kUp},
  {ScanCode(NamedKey::kDown), key::kDown},
  {ScanCode(NamedKey::kHome), key::kHome},
  {ScanCode(NamedKey::kEnd), key::kEnd},
  {ScanCode(NamedKey::kLeft, Modifier::kCtrl), key::kHome},
  {ScanCode(NamedKey::kRight, Modifier::kCtrl), key::kEnd},
  {ScanCode(NamedKey::kPageDown), key::kPgDn},
  {ScanCode(NamedKey::kPageUp), key::kPgUp},
  {ScanCode(NamedKey::kDelete), key::kDel},
  {ScanCode(NamedKey::kInsert), key::kIns},
}};
// clang-format on

}  // namespace

Key Keyboard::GetKey() {
  for (;;) {
    Key k = Key::Plain(pc_.ReadKeyCode());
    // A 0 starts an extended key only if a second code is waiting; a lone 0 is returned as a plain
    // key.
    if (k.code == 0 && pc_.KeyWaiting()) {
      k = Key::Extended(pc_.ReadKeyCode());
      if (k == machine::KeyOf(NamedKey::kF1)) {
        HelpKey();
        // F1 is swallowed even while the help is open, when HelpKey does nothing.
        continue;
      }
    }
    return k;
  }
}

Key Keyboard::MapKey(Key key) {
  if (!key.extended) return key;
  for (const auto& [scan, mapped] : kKeyMap) {
    if (scan == key.code) return Key::Plain(mapped);
  }
  return key;
}

void Keyboard::Beep() {
  pc_.ToneOn(machine::kBeepHertz);
  pc_.Pause(machine::kBeepMs);
  pc_.ToneOff();
}

void Keyboard::HelpKey() {
  if (helpOpen_) return;
  // Clears the mark even if ShowHelp is left by an exception, such as the Halt thrown by
  // EndProgram.
  const HelpGuard open(*this);
  help_.ShowHelp();
}

}  // namespace ui
