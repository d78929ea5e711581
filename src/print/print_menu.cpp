/*
 * Shows the bar menu in a loop and runs the chosen calendar or the year selection, then shows the
 * menu again until the answer is empty.
 */
#include "print/print_menu.h"

#include <string>

#include "calendar/calendar_context.h"
#include "input/year_selection.h"
#include "print/appointment_calendar.h"
#include "print/desk_calendar.h"
#include "print/month_calendar.h"
#include "print/overview_calendar.h"
#include "ui/bar_menu.h"
#include "ui/toolkit.h"

namespace print {

namespace {
constexpr int16_t kMenuColumn = 32;
constexpr int16_t kMenuRow = 18;
}  // namespace

void PrintMenu(PrintContext& ctx) {
  // The last result is passed back in, so that the bar stays on the item used last.
  std::string result;
  for (;;) {
    // Built anew on each turn, because "J" can change the year shown in the last item.
    const std::string items = "Uebersichts-k. Monats-k. Termin-k. Schreibtisch-k. Jahr(" +
                              ctx.calendar.state.YearText + ")";
    result = ui::BarMenu(ctx.tk, {items, kMenuColumn, kMenuRow, "", "r", "Druck"}, result);
    if (result.empty()) return;
    // The first letter is enough, since U, M, T, S and J all differ; a further item needs an
    // initial of its own.
    switch (result[0]) {
      case 'U':
        OverviewCalendar(ctx);
        break;
      case 'M':
        MonthCalendar(ctx);
        break;
      case 'T':
        AppointmentCalendar(ctx);
        break;
      case 'S':
        DeskCalendar(ctx);
        break;
      case 'J':
        input::SelectYear(ctx.editor, ctx.calendar);
        break;
      default:
        break;
    }
  }
}

}  // namespace print
