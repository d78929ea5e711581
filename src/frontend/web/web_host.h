#pragma once
// The emulated PC's display, keys, speaker and clock on a web page. A wait yields to the
// browser (the program is suspended and resumed by emscripten's asyncify), so the page
// stays responsive whatever the program does.
#include <chrono>

#include "machine/host.h"
#include "machine/pc.h"

namespace web {

class WebHost : public machine::Host {
 public:
  void Present(const machine::Pc& pc) override;
  void PollInput(machine::KeyBuffer& keys, int waitMs) override;
  void Tone(int hertz) override;
  void Sleep(int milliseconds) override;
  machine::CalendarDate Today() override;

 private:
  // Moves the page's queued keys into the buffer; true when one arrived.
  bool TakeKeys(machine::KeyBuffer& keys);

  // A program that polls without waiting still yields this often, so that the page paints
  // and takes keys.
  static constexpr std::chrono::milliseconds kYieldEvery{50};
  std::chrono::steady_clock::time_point lastYield_ = std::chrono::steady_clock::now();
};

}  // namespace web
