#pragma once
// The "Jahr? " dialog: makes the typed year CurrentYear.
namespace ui {
class Toolkit;
}
namespace input {
class Editor;
}

namespace display {

struct CalendarContext;

void SelectYear(input::Editor& editor, CalendarContext& calendar);

}  // namespace display
