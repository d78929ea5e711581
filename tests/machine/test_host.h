#pragma once
// A front end without a terminal for tests and benchmarks: it records what the machine asks
// of it (presents, tones, sleeps) and hands out keys queued by the test.
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/host.h"
#include "machine/key_buffer.h"

namespace machine {

class TestHost : public Host {
 public:
  void Present(const Pc&) override { ++presents; }
  void PollInput(KeyBuffer& buffer, int) override {
    while (!keys.empty()) {
      buffer.PushChar(keys.front());
      keys.pop_front();
    }
  }
  void Tone(int hertz) override { tones.push_back(hertz); }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  CalendarDate Today() override { return today; }

  int presents = 0;
  std::vector<int> tones;
  std::vector<int> sleeps;
  std::deque<uint8_t> keys;
  CalendarDate today{2024, 2, 29, 4};
};

}  // namespace machine
