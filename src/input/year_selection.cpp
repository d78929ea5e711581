/*
 * Asks for a year in a small framed window and repeats until the year makes a valid date. Only
 * then does it set CurrentYear, call RenewYear and close the window.
 */
#include "input/year_selection.h"

#include "calendar/calendar_context.h"
#include "input/checked_input.h"
#include "input/date_check.h"
#include "input/line_editor.h"
#include "ui/toolkit.h"

namespace input {

void SelectYear(input::Editor& editor, calendar::CalendarContext& calendar) {
  ui::Toolkit& tk = editor.tk;
  const ui::ColourSet& c = tk.colours;
  const ui::Colours normal = c.Pair(ui::ColourPair::kNormal);
  // The frame: the title frame's foreground on the normal background.
  const ui::Colours frame = {c.Foreground(ui::ColourPair::kTitleFrame), normal.background};
  tk.windows.Make({{4, 17, 31, 23}, normal, screen::kSingleFrame, frame});
  tk.windows.Disp(tk.windows.MaxMakedWin());
  screen::Video& video = tk.screen.video;
  video.SetCursorHidden(false);
  calendar::CalendarState& state = calendar.state;
  do {
    uint8_t endKey = 0;
    input::MaskInput(editor, "Jahr? ", "XXXX", state.YearText, 5, 2, endKey);
    // The year is checked as its first of January: "1995" becomes "01.01.1995".
    state.DateText = "01.01." + state.YearText;
  } while (!input::CheckDateText(tk, state.DateText));
  video.SetCursorHidden(true);
  // Converted only after the loop has accepted the text, since std::stoi throws without a leading
  // number; four digits give at most 9999, which fits int16_t.
  state.CurrentYear = static_cast<int16_t>(std::stoi(state.YearText));
  calendar.RenewYear();
  tk.windows.Zap();
}

}  // namespace input
