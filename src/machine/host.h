#pragma once
// What a front end supplies to the emulated PC: the display, key input, sound, time.
#include <cstdint>

namespace machine {

class Keyboard;
class Pc;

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
  // Moves the keys that are available into the keyboard buffer. When none is available,
  // waits up to waitMs for one (-1: until one arrives; 0: do not wait).
  virtual void PollInput(Keyboard& keyboard, int waitMs) = 0;
  // Speaker: a tone of the given frequency, 0 for silence.
  virtual void Tone(int hertz) = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual CalendarDate Today() = 0;
};

}  // namespace machine
