#pragma once
// The month of the current year on the screen, browsed by month and year.
namespace calendar {
struct CalendarContext;
}
namespace input {
class Editor;
}

namespace display {

void ScreenCalendar(input::Editor& editor, calendar::CalendarContext& calendar);

}  // namespace display
