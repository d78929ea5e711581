#pragma once
// The holiday file "KALENDER.DAT" in the current directory: 25 lines of rule codes that
// replace the built-in rules for the whole run.
#include "calendar/holidays.h"

namespace ui {
class Toolkit;
}

namespace app {

// Reads the file into the table when it exists and does nothing otherwise; a file of fewer
// than 25 lines is reported in the alert box.
void HolidayFileStartup(ui::Toolkit& toolkit, calendar::HolidayTable& table);

}  // namespace app
