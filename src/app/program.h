#pragma once
// The program entry: one run of the calendar on an emulated PC. Returns the exit code of an
// orderly end; a run-time error or a fatal error leaves as machine::Halt.
#include <functional>

#include "calendar/calendar_context.h"
#include "input/line_editor.h"
#include "machine/pc.h"
#include "print/print_context.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace app {

// Everything one run of the program owns.
class Program {
 public:
  explicit Program(machine::Pc& machinePc)
      : pc(machinePc),
        screen(machinePc),
        tk(machinePc, screen),
        editor(tk),
        print{tk, editor, calendar, {}} {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up, introductory screen, main menu, closing screen; returns the exit code.
  int Run();

  machine::Pc& pc;
  screen::Screen screen;
  ui::Toolkit tk;
  calendar::CalendarContext calendar;
  input::Editor editor;
  print::PrintContext print;

  // Called at the top of each pass of the main menu loop, before the title is drawn;
  // lets a test look at the program's state whenever the main menu is back.
  std::function<void(const Program&)> onMainMenu;

 private:
  void StartUp();
  void IntroductoryScreen();
};

int Run(machine::Pc& pc);

}  // namespace app
