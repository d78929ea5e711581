/*
 * Takes one run from start-up through the introductory screen and the main menu to the closing
 * screen. StartUp prepares the state that the later steps share, and its order matters because the
 * holiday rules and the current year must be in place before the year is renewed.
 */
#include "app/program.h"

#include <string>

#include "app/holiday_file.h"
#include "app/main_menu.h"
#include "ui/small_screens.h"

namespace app {

namespace {

constexpr char kMakerLine[] = "Zandrovitalesk                                              1993";
// sizeof counts the terminating zero as well, hence the - 1.
static_assert(sizeof(kMakerLine) - 1 == 64);

std::string IntroductionText1() {
  const std::string b15(15, ' ');
  return "\n" + b15 + "Kalender fuer die Jahre 0 bis 9999 nach dem Prinzip\r\n\n" + b15 +
         "des Gregorianischen Kalenders. Dieser wurde erstmals\r\n\n" + std::string(5, ' ');
}

// The first text ends with five blanks and no line break, so these ten complete the same
// indentation of 15.
std::string IntroductionText2() {
  return std::string(10, ' ') + "mit dem 15. Oktober 1582 und in Deutschland mit\r\n\n" +
         std::string(15, ' ') + "dem 01. Maerz 1700 eingefuehrt.\r\n\n" + std::string(50, ' ') +
         "Version 4.5";
}

// A leading zero is added below ten: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void Program::StartUp() {
  screen.ScreenStartup();
  tk.ToolkitStartup();
  // The screen and toolkit are started first because a short file raises an alert. RenewYear comes
  // later, since it would otherwise prepare the built-in rules.
  HolidayFileStartup(tk, calendar.holidays);
  const machine::CalendarDate today = pc.TodayDate();
  calendar::CalendarState& state = calendar.state;
  state.CurrentMonth = today.month;
  state.CurrentYear = today.year;
  calendar.RenewYear();
  state.YearText = std::to_string(state.CurrentYear);
  state.DateText = TwoDigits(today.day) + "." + TwoDigits(today.month) + "." + state.YearText;
  print.monthCalendar = print::MonthCalendarSettings{};
  tk.help.HelpTextName = "TAVOHELP.DAT";
  tk.help.HelpIndexName = "TAVOHELP.IND";
}

void Program::IntroductoryScreen() {
  screen::Console& console = screen.console;
  console.SetWindow(1, 1, 80, 25);
  console.ClearWindow();
  ui::ShowTitle(tk, kMakerLine);
  console.MoveTo(1, 7);
  console.Write(IntroductionText1());
  console.Write(IntroductionText2());
  ui::PressEnter(tk);
  ui::ClearWorkArea(tk);
}

int Program::Run() {
  StartUp();
  IntroductoryScreen();
  MainMenu(*this);
  ui::ClosingScreen(tk);
  return 0;
}

int Run(machine::Pc& pc) {
  Program program(pc);
  return program.Run();
}

}  // namespace app
