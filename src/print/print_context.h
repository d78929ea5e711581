#pragma once
// What the print menu and its calendars work with during one program run.
#include <cstdint>

namespace ui {
class Toolkit;
}
namespace input {
class Editor;
}
namespace calendar {
struct CalendarContext;
}

namespace print {

// The month calendar's answers, kept for the whole run so that the next month calendar
// offers them again.
struct MonthCalendarSettings {
  int16_t month = 1;
  uint8_t graphics = 0;  // 1: the printer prints the block graphics of code page 437
};

struct PrintContext {
  ui::Toolkit& tk;
  input::Editor& editor;
  calendar::CalendarContext& calendar;
  MonthCalendarSettings monthCalendar;
};

}  // namespace print
