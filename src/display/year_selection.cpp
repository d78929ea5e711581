/*
 * Asks for a year in a small window, repeats until the typed text passes the date check, then
 * makes that year current and renews the calendar.
 */
#include "display/year_selection.h"

#include "display/calendar_context.h"
#include "input/checked_input.h"
#include "input/date_check.h"
#include "input/line_editor.h"
#include "ui/toolkit.h"

namespace display {

void SelectYear(input::Editor& editor, CalendarContext& calendar) {
  ui::Toolkit& tk = editor.tk;
  const ui::ColourSet& c = tk.colours;
  tk.windows.Make(4, 17, 31, 23, c.Get(1), c.Get(2), 0, c.Get(23), c.Get(2));
  tk.windows.Disp(tk.windows.MaxMakedWin());
  tk.screen.video.SetCursorHidden(false);
  calendar::CalendarState& state = calendar.state;
  do {
    uint8_t endKey = 0;
    input::MaskInput(editor, "Jahr? ", "XXXX", state.YearText, 5, 2, endKey);
    // The check takes a whole date, so the year is completed to 1 January: 2024 is tested as
    // 01.01.2024.
    state.DateText = "01.01." + state.YearText;
  } while (!input::CheckDateText(tk, state.DateText));
  tk.screen.video.SetCursorHidden(true);
  state.CurrentYear = static_cast<int16_t>(std::stoi(state.YearText));
  calendar.RenewYear();
  tk.windows.Zap();
}

}  // namespace display
