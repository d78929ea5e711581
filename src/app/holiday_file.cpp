/*
 * Reads up to 25 rule codes at start-up and hands them to ReadHolidayLines, which marks the table
 * as loaded so that PrepareHolidays keeps them instead of the built-in rules.
 */
#include "app/holiday_file.h"

#include <string>
#include <vector>

#include "calendar/holiday_rules_file.h"
#include "os/dos_files.h"
#include "ui/alert.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace app {

namespace {

constexpr char kHolidayFile[] = "KALENDER.DAT";

void LoadHolidayFile(ui::Toolkit& tk, calendar::HolidayTable& table) {
  std::vector<std::string> lines;
  {
    // The inner block ends the reader's life before the table is filled and an alert can appear.
    os::TextReader file(tk.pc.Files(), kHolidayFile);
    while (!file.AtEnd() && lines.size() < static_cast<std::size_t>(calendar::kHolidayRows)) {
      lines.push_back(file.ReadLine(calendar::kHolidayCodeLength));
    }
  }
  const int16_t read = calendar::ReadHolidayLines(table, lines);
  // The warning undoes nothing: an empty file still leaves all 25 rows as "0000".
  if (read < calendar::kHolidayRows) ui::Warn(tk, "Fehler in Kalenderdatei! ");
}

}  // namespace

void HolidayFileStartup(ui::Toolkit& tk, calendar::HolidayTable& table) {
  if (ui::FileExists(tk, kHolidayFile)) LoadHolidayFile(tk, table);
}

}  // namespace app
