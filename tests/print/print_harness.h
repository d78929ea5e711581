#pragma once
// A small program run for the print dialogs: an emulated PC whose front end hands out the
// keys a test queued, a screen, a toolkit, an editor and the calendar of 2024, in a working
// directory of its own.
//
// Keys are delivered one per poll on which the program waits (waitMs != 0). A poll that
// does not wait (waitMs == 0, the check for a key pressed while printing) delivers nothing,
// unless the next key was queued with PressAtPoll(n): it comes on the n-th such poll after
// the key before it. When the program waits and nothing is queued, the host throws
// KeysExhausted, so a test never hangs.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "display/calendar_context.h"
#include "input/line_editor.h"
#include "machine/host.h"
#include "machine/pc.h"
#include "print/print_context.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace print::testing {

struct KeysExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class QueuedKeyHost : public machine::Host {
 public:
  // Plain characters, one key each.
  void Type(std::string_view characters);
  // An extended key by its scan code.
  void TypeExtended(uint8_t scanCode);
  // Something that happens while the program waits for a key (a screen is read, the
  // printer is switched on); the poll delivers no key.
  void Then(std::function<void()> action);
  // A key pressed while the program is busy: it arrives on the n-th non-waiting poll after
  // the key before it.
  void PressAtPoll(int n, uint8_t code, bool extended = false);

  void Present(const machine::Pc&) override {}
  void PollInput(machine::KeyBuffer& keys, int waitMs) override;
  void Tone(int hertz) override;
  void Sleep(int milliseconds) override { sleptMs += milliseconds; }
  machine::CalendarDate Today() override { return {2024, 3, 5, 2}; }

  bool Exhausted() const { return queue_.empty(); }
  int beeps = 0;
  int sleptMs = 0;

 private:
  struct Item {
    bool extended = false;
    uint8_t code = 0;
    std::function<void()> action;
    int atPoll = 0;  // 0: when the program waits
  };
  void Deliver(machine::KeyBuffer& keys);

  std::deque<Item> queue_;
  int pollsSinceKey_ = 0;
};

class PrintRun {
 public:
  PrintRun();
  ~PrintRun();
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  void WriteFile(std::string_view name, std::string_view bytes) const;
  std::string ReadFile(std::string_view name) const;
  bool FileExists(std::string_view name) const;
  // A font file whose record for code c is 40 bytes of a pattern of c (see FontPicture).
  void WriteTestFont() const;

  // Screen text, 1-based.
  std::string RowText(int row) const;
  std::string Text(int column, int row, int length) const;
  uint8_t Attr(int column, int row) const;

  QueuedKeyHost host;
  std::filesystem::path dir;
  machine::Pc pc;
  screen::Screen screen;
  ui::Toolkit tk;
  input::Editor editor;
  display::CalendarContext calendar;
  PrintContext ctx;
};

// The test font's picture of a character: rows of dots around the character itself.
std::string FontPicture(char ch);

}  // namespace print::testing
