#pragma once
// Every key the program reads goes through GetKey, where F1 opens the help from anywhere.
// MapKey turns cursor and editing keys into the control codes the dialogs compare against.
#include <cstdint>

namespace ui {

class Toolkit;

// Key codes after MapKey.
namespace key {
inline constexpr uint8_t kHome = 1;
inline constexpr uint8_t kPgDn = 3;
inline constexpr uint8_t kRight = 4;
inline constexpr uint8_t kUp = 5;
inline constexpr uint8_t kEnd = 6;
inline constexpr uint8_t kDel = 7;
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kCtrlP = 16;
inline constexpr uint8_t kPgUp = 18;
inline constexpr uint8_t kLeft = 19;
inline constexpr uint8_t kCtrlT = 20;
inline constexpr uint8_t kIns = 22;
inline constexpr uint8_t kDown = 24;
inline constexpr uint8_t kCtrlY = 25;
inline constexpr uint8_t kCtrlZ = 26;
inline constexpr uint8_t kEsc = 27;
inline constexpr uint8_t kScanF1 = 59;
}  // namespace key

class Keyboard {
 public:
  explicit Keyboard(Toolkit& toolkit) : toolkit_(toolkit) {}

  // The typed character, or for an extended key its scan code with ExtendedKey true.
  uint8_t GetKey();
  uint8_t MapKey(uint8_t code, bool clearExtended);
  // A tone of 590 Hz for 200 ms.
  void Beep();

  bool ExtendedKey = false;

 private:
  Toolkit& toolkit_;
};

}  // namespace ui
