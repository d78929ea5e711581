#include "display/screen_calendar.h"

#include <algorithm>
#include <string>

#include "calendar/calendar_context.h"
#include "input/line_editor.h"
#include "input/year_selection.h"
#include "ui/small_screens.h"
#include "ui/toolkit.h"

namespace display {

namespace {

constexpr uint8_t kUpArrow = 24;
constexpr uint8_t kDownArrow = 25;
constexpr uint8_t kRightArrow = 26;
constexpr uint8_t kLeftArrow = 27;
constexpr int16_t kLastYear = 9999;

// Nine lines of 16 characters; each but the last is followed by 16 backspaces and a line
// feed, so every line starts under the previous one.
std::string LegendText() {
  const std::string blank(16, ' ');
  const std::string lines[] = {
      blank,
      "  Bl\x84ttern:     ",
      "  ~~~~~~~~~     ",
      std::string("  Jahr:   ") + char(kUpArrow) + "  " + char(kDownArrow) + "  ",
      blank,
      std::string("  Monat:  ") + char(kLeftArrow) + "  " + char(kRightArrow) + "  ",
      blank,
      "  J)ahr         ",
      blank,
  };
  std::string text;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    text += lines[i];
    if (i + 1 < std::size(lines)) text += std::string(16, '\b') + "\n";
  }
  return text;
}

std::string WeekdayColumn() {
  std::string text;
  for (const std::string_view name : calendar::WeekdayNames) {
    text += std::string(name.substr(0, 2)) + " \n\b\b\b";
  }
  return text;
}

constexpr std::size_t LongestMonthName() {
  std::size_t longest = 0;
  for (const std::string_view name : calendar::MonthNames) longest = std::max(longest, name.size());
  return longest;
}

// The widest header: the longest month name, a blank and a year text of four characters.
constexpr std::size_t kMonthHeaderWidth = LongestMonthName() + 1 + 4;

// The month name and year, padded to the widest header, so that it covers every earlier
// one: a longer month name as well as a longer year text ("0005" before "4").
std::string MonthHeader(const calendar::CalendarContext& calendar) {
  const std::string_view name =
      calendar::MonthNames[static_cast<std::size_t>(calendar.state.CurrentMonth - 1)];
  std::string header = std::string(name) + " " + calendar.state.YearText;
  if (header.size() < kMonthHeaderWidth) header.resize(kMonthHeaderWidth, ' ');
  return header;
}

class CalendarScreen {
 public:
  CalendarScreen(input::Editor& editor, calendar::CalendarContext& calendar)
      : editor_(editor), tk_(editor.tk), calendar_(calendar) {}

  void Run() {
    tk_.windows.Make(
        {{1, 4, 80, 24}, tk_.colours.Pair(ui::ColourPair::kNormal), screen::kNoFrame, {}});
    tk_.windows.Disp(tk_.windows.MaxMakedWin());
    screen::Video& video = tk_.screen.video;
    video.SetCursorHidden(true);
    DrawAll();
    for (;;) {
      video.SetCursorHidden(true);
      const uint8_t k = ReadAcceptedKey();
      video.SetCursorHidden(true);
      if (k == ui::key::kEsc) break;
      Act(k);
      // The month first, so that the new month is on the screen before the slower full
      // redraw, which writes the month once more as its last step.
      DrawMonth();
      DrawAll();
    }
    video.SetCursorHidden(false);
    tk_.windows.Zap();
  }

 private:
  uint8_t ReadAcceptedKey() {
    for (;;) {
      ui::Key pressed = tk_.keys.GetKey();
      if (!pressed.extended && pressed.code >= 'a' && pressed.code <= 'z') {
        pressed.code = static_cast<uint8_t>(pressed.code - 'a' + 'A');
      }
      // The code alone: an extended key whose scan code is one of these codes counts too.
      const uint8_t k = ui::Keyboard::MapKey(pressed).code;
      switch (k) {
        case 'J':
        case ui::key::kEsc:
        case ui::key::kLeft:
        case ui::key::kRight:
        case ui::key::kUp:
        case ui::key::kDown:
          return k;
        default:
          break;
      }
    }
  }

  void Act(uint8_t k) {
    calendar::CalendarState& s = calendar_.state;
    switch (k) {
      case ui::key::kLeft:
        if (s.CurrentMonth > 1) {
          --s.CurrentMonth;
        } else if (s.CurrentYear > 0) {
          s.CurrentMonth = 12;
          calendar_.ChangeYear(static_cast<int16_t>(s.CurrentYear - 1));
        }
        break;
      case ui::key::kRight:
        if (s.CurrentMonth < 12) {
          ++s.CurrentMonth;
        } else if (s.CurrentYear < kLastYear) {
          s.CurrentMonth = 1;
          calendar_.ChangeYear(static_cast<int16_t>(s.CurrentYear + 1));
        }
        break;
      case ui::key::kUp:
        if (s.CurrentYear > 0) calendar_.ChangeYear(static_cast<int16_t>(s.CurrentYear - 1));
        break;
      case ui::key::kDown:
        if (s.CurrentYear < kLastYear)
          calendar_.ChangeYear(static_cast<int16_t>(s.CurrentYear + 1));
        break;
      case 'J':
        SelectYear(editor_, calendar_);
        break;
      default:
        break;
    }
  }

  void DrawAll() {
    screen::Screen& s = tk_.screen;
    s.console.MoveTo(5, 4);
    s.console.BlackOnGrey();
    s.console.Write(LegendText());
    s.console.RestoreStartAttribute();
    s.console.MoveTo(40, 6);
    ui::SetNormalColours(tk_);
    s.console.Write(WeekdayColumn());
    s.text.DrawFrame(38, 6, 62, 17, 0, 10, 0);
    ui::SetNormalColours(tk_);
    DrawMonth();
  }

  void DrawMonth() {
    screen::Console& console = tk_.screen.console;
    console.MoveTo(43, 4);
    console.Write(MonthHeader(calendar_));
    console.MoveTo(43, 6);
    console.Write(calendar_.Block(calendar_.state.CurrentMonth));
  }

  input::Editor& editor_;
  ui::Toolkit& tk_;
  calendar::CalendarContext& calendar_;
};

}  // namespace

void ScreenCalendar(input::Editor& editor, calendar::CalendarContext& calendar) {
  CalendarScreen(editor, calendar).Run();
}

}  // namespace display
