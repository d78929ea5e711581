/*
 * Loops over the bar menu until it returns an empty choice, which leads back to Program::Run. The
 * first letter of a choice selects the screen calendar, the year selection or the print menu, and
 * the title is redrawn on each pass.
 */
#include "app/main_menu.h"

#include <string>

#include "app/program.h"
#include "display/screen_calendar.h"
#include "input/year_selection.h"
#include "print/print_menu.h"
#include "ui/bar_menu.h"
#include "ui/files.h"
#include "ui/small_screens.h"

namespace app {

namespace {
constexpr char kTitle[] = "Zandrovitalesk, Orlanbek    K a l e n d e r   V. 4.5 Stand:";
constexpr char kMenu[] =
    "         Anzeige_auf_Bs             Druck             Jahr                     ";
constexpr char kProgramFile[] = "TAVO.EXE";
}  // namespace

void MainMenu(Program& p) {
  std::string choice;
  do {
    // The hook is optional, and calling an empty std::function would throw.
    if (p.onMainMenu) p.onMainMenu(p);
    ui::ShowTitle(p.tk, kTitle + ui::ProgramStamp(p.tk, kProgramFile));
    // The last choice is handed back in; on the first pass it is empty.
    choice = ui::BarMenu(p.tk, {kMenu, 1, 25, "", "h", "Hauptmenue"}, choice);
    if (choice.empty()) break;
    switch (choice[0]) {
      case 'A':
        display::ScreenCalendar(p.editor, p.calendar);
        break;
      case 'J':
        input::SelectYear(p.editor, p.calendar);
        break;
      case 'D':
        print::PrintMenu(p.print);
        break;
      default:
        break;
    }
  } while (!choice.empty());
}

}  // namespace app
