#pragma once
// What a front end supplies to the emulated PC: the display, key input, sound, time.
#include <cstdint>

namespace machine {

class KeyBuffer;
class Pc;

// The program's beep, which is also the video BIOS's bell: a tone of 590 Hz for 200 ms.
inline constexpr int kBeepHertz = 590;
inline constexpr int kBeepMs = 200;

struct CalendarDate {
  int16_t year = 0;
  int16_t month = 1;
  int16_t day = 1;
  int16_t weekday = 1;  // 1 = Monday ... 7 = Sunday
};

class Host {
 public:
  virtual ~Host() = default;
  // The program is about to wait (for a key, a pause or a timed poll): show the screen.
  virtual void Present(const Pc& pc) = 0;
  // Moves the keys that are available into the key buffer. When none is available, waits
  // up to waitMs for one (-1: until one arrives; 0: do not wait).
  virtual void PollInput(KeyBuffer& keys, int waitMs) = 0;
  // Speaker: a tone of the given frequency, 0 for silence.
  virtual void Tone(int hertz) = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual CalendarDate Today() = 0;
  // Before a file operation that may block, and when a signal interrupted one: throws
  // InputClosed when the run is to end (a terminating signal arrived); otherwise the
  // operation goes on.
  virtual void CheckStop() {}
};

}  // namespace machine
