#pragma once
// The holiday file "KALENDER.DAT" in the current directory: 25 lines of rule codes that
// replace the built-in rules for the whole run.
#include "calendar/holidays.h"

namespace ui {
class Toolkit;
}

namespace calendar {

// Reads the file when it exists; does nothing otherwise.
void HolidayFileStartup(ui::Toolkit& toolkit, HolidayTable& table);
// Reads the file into the table; a file of fewer than 25 lines is reported.
void LoadHolidayFile(ui::Toolkit& toolkit, HolidayTable& table);

}  // namespace calendar
