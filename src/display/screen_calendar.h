#pragma once
// The month of the current year on the screen, browsed by month and year.
namespace input {
class Editor;
}

namespace display {

struct CalendarContext;

void ScreenCalendar(input::Editor& editor, CalendarContext& calendar);

}  // namespace display
