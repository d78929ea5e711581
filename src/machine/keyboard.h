#pragma once
// The BIOS keyboard buffer: a queue of codes in which an extended key is a zero followed
// by its scan code.
#include <cstdint>
#include <deque>

namespace machine {

class Keyboard {
 public:
  void PushChar(uint8_t code) { codes_.push_back(code); }
  void PushExtended(uint8_t scanCode) {
    codes_.push_back(0);
    codes_.push_back(scanCode);
  }
  bool Empty() const { return codes_.empty(); }
  std::size_t Size() const { return codes_.size(); }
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
