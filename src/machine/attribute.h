#pragma once
// The attribute byte of a screen cell and the cursor-shape bits, shared by every layer that
// builds attributes or hides the cursor.
#include <cstdint>

namespace machine {

// Bits 0-3 foreground, 4-6 background, 7 blink (or bright background, by adapter setting;
// this machine always shows it as blink).
inline constexpr uint8_t kBlinkBit = 0x80;
inline constexpr uint8_t kForegroundBits = 0x0F;
inline constexpr uint8_t kBackgroundBits = 0x70;
inline constexpr int kBackgroundShift = 4;

// A foreground and a background from 0 to 15 make background * 16 + foreground; a
// background above 7 thus sets the blink bit, as on the real adapter.
constexpr uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<uint8_t>(background * 16 + foreground);
}
constexpr uint8_t WithBlink(uint8_t attribute) {
  return static_cast<uint8_t>(attribute | kBlinkBit);
}

// Bits 4-5 of the cursor's start scan line: either set hides the cursor (CRTC register 0Ah).
inline constexpr uint8_t kCursorHiddenBits = 0x30;
// The scan line itself is in the start byte's low four bits.
inline constexpr uint8_t kCursorLineBits = 0x0F;

}  // namespace machine
