#pragma once
// Every key the program reads goes through GetKey, where F1 opens the help from anywhere.
// MapKey turns cursor and editing keys into the control codes the dialogs compare against.
// The keyboard knows that the help is open, not how it is shown: it asks a HelpOpener.
//
// A caller that compares only a key's code lets an extended key whose scan code equals a
// control code act as that control key (Alt-R, scan code 19, as Left); the dialogs do so
// wherever they look at the code alone, and test the extended bit only where they tell a
// character from a scan code.
#include <cstdint>

#include "machine/scan_codes.h"

namespace machine {
class Pc;
}

namespace ui {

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
}  // namespace key

using machine::Key;

// Shows the help of the current topic when the keyboard asks for it.
class HelpOpener {
 public:
  virtual void ShowHelp() = 0;

 protected:
  ~HelpOpener() = default;
};

class Keyboard {
 public:
  // Marks the help open for its lifetime, however that ends, and puts back the mark it
  // found. HelpKey holds one while the help runs; a caller that must keep F1 from opening
  // the help holds one for as long.
  class HelpGuard {
   public:
    explicit HelpGuard(Keyboard& keys) : open_(keys.helpOpen_), wasOpen_(open_) { open_ = true; }
    ~HelpGuard() { open_ = wasOpen_; }
    HelpGuard(const HelpGuard&) = delete;
    HelpGuard& operator=(const HelpGuard&) = delete;

   private:
    bool& open_;
    const bool wasOpen_;
  };

  Keyboard(machine::Pc& pc, HelpOpener& help) : pc_(pc), help_(help) {}
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // The typed character, or an extended key with its scan code. F1 is consumed here.
  Key GetKey();
  // A cursor or editing key becomes its control code and no longer counts as extended;
  // every other key comes back unchanged.
  static Key MapKey(Key key);
  // A tone of machine::kBeepHertz for machine::kBeepMs.
  void Beep();
  // What F1 does (and "?" in a menu): opens the help unless it is open already, so that the
  // keys read inside the help do not open it again.
  void HelpKey();
  bool HelpOpen() const { return helpOpen_; }

 private:
  machine::Pc& pc_;
  HelpOpener& help_;
  bool helpOpen_ = false;
};

}  // namespace ui
