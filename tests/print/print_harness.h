#pragma once
// A small program run for the print dialogs: the scripted machine of a program fixture, and
// on it a screen, a toolkit, an editor and the calendar of 2024, in the fixture's working
// directory. The keys come from the script that the test writes with Type and Then before
// it calls a dialog; when the program waits for a key after the script has run out, the
// host throws machine::InputClosed, so a test never hangs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calendar/calendar_context.h"
#include "input/line_editor.h"
#include "machine/pc.h"
#include "print/print_context.h"
#include "screen/screen.h"
#include "support/program_fixture.h"
#include "ui/toolkit.h"

namespace print::testing {

class PrintRun {
 public:
  PrintRun();

  // Keys in key notation, and an action at that point of the script (a screen is read, the
  // printer is switched on): see test_support::ProgramFixture.
  void Type(std::string_view keys) { fixture.Type(keys); }
  void Then(std::function<void()> action) { fixture.Then(std::move(action)); }
  // Every key and action of the script has been used.
  bool ScriptUsedUp() const { return fixture.Machine().Host().Exhausted(); }
  // The milliseconds of all pauses so far.
  int PausedMs() const;

  void WriteFile(std::string_view name, std::string_view bytes) { fixture.WriteFile(name, bytes); }
  std::string ReadFile(std::string_view name) const { return fixture.ReadFile(name); }
  bool FileExists(std::string_view name) const { return fixture.FileExists(name); }
  // A font file whose record for code c is 40 bytes of a pattern of c (see FontPicture).
  void WriteTestFont();

  // Screen text, 1-based.
  std::string RowText(int row) const;
  std::string Text(int column, int row, int length) const;
  uint8_t Attr(int column, int row) const;

  test_support::ProgramFixture fixture;
  machine::Pc& pc;
  screen::Screen screen;
  ui::Toolkit tk;
  input::Editor editor;
  calendar::CalendarContext calendar;
  PrintContext ctx;
};

// The test font's picture of a character: rows of dots around the character itself.
std::string FontPicture(char ch);

}  // namespace print::testing
