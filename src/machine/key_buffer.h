#pragma once
// The BIOS key buffer: a queue of codes in which an extended key is a zero followed by its
// scan code. The program reads it one code at a time (Pc::ReadKeyCode), as the BIOS hands
// it out.
#include <cstdint>
#include <deque>

#include "machine/scan_codes.h"

namespace machine {

class KeyBuffer {
 public:
  void PushChar(uint8_t code) { codes_.push_back(code); }
  void PushExtended(uint8_t scanCode) {
    codes_.push_back(0);
    codes_.push_back(scanCode);
  }
  void Push(Key key) {
    if (key.extended) {
      PushExtended(key.code);
    } else {
      PushChar(key.code);
    }
  }
  bool Empty() const { return codes_.empty(); }
  uint8_t Pop() {
    const uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
  }
  void Clear() { codes_.clear(); }

 private:
  std::deque<uint8_t> codes_;
};

}  // namespace machine
