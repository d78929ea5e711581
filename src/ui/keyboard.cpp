#include "ui/keyboard.h"

#include <array>
#include <utility>

#include "ui/toolkit.h"

namespace ui {

namespace {

// Extended scan code -> control code of the same meaning.
// clang-format off
constexpr std::array<std::pair<uint8_t, uint8_t>, 12> kKeyMap = {{
  {75, key::kLeft}, {77, key::kRight}, {72, key::kUp},  {80, key::kDown},
  {71, key::kHome}, {79, key::kEnd},   {115, key::kHome}, {116, key::kEnd},
  {81, key::kPgDn}, {73, key::kPgUp},  {83, key::kDel}, {82, key::kIns},
}};
// clang-format on

}  // namespace

uint8_t Keyboard::GetKey() {
  machine::Pc& pc = toolkit_.pc;
  for (;;) {
    ExtendedKey = false;
    bool helpSeen = false;
    uint8_t k = pc.ReadKeyCode();
    if (k == 0 && pc.KeyWaiting()) {
      ExtendedKey = true;
      k = pc.ReadKeyCode();
      if (k == key::kScanF1) {
        helpSeen = true;
        toolkit_.help.HelpKey();
      }
    }
    if (!helpSeen) return k;
  }
}

uint8_t Keyboard::MapKey(uint8_t code, bool clearExtended) {
  uint8_t result = code;
  if (ExtendedKey) {
    for (const auto& [scan, mapped] : kKeyMap) {
      if (scan == code) {
        result = mapped;
        break;
      }
    }
  }
  if (result != code && clearExtended) ExtendedKey = false;
  return result;
}

void Keyboard::Beep() {
  machine::Pc& pc = toolkit_.pc;
  pc.ToneOn(590);
  pc.Pause(200);
  pc.ToneOff();
}

}  // namespace ui
