#pragma once
// The "Jahr? " dialog: makes the typed year CurrentYear.
namespace calendar {
struct CalendarContext;
}

namespace input {

class Editor;

void SelectYear(Editor& editor, calendar::CalendarContext& calendar);

}  // namespace input
