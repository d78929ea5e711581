/*
 * Checks for the holiday file at start-up and, if it is there, passes its rule codes to
 * ReadHolidayLines and warns when fewer than 25 lines came in.
 */
#include "calendar/holiday_file.h"

#include <string>
#include <vector>

#include "calendar/holiday_rules_file.h"
#include "machine/dos_files.h"
#include "ui/alert.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace calendar {

namespace {
constexpr char kHolidayFile[] = "KALENDER.DAT";
constexpr std::size_t kCodeLength = 4;
}  // namespace

void HolidayFileStartup(ui::Toolkit& tk, HolidayTable& table) {
  if (ui::FileExists(tk, kHolidayFile)) LoadHolidayFile(tk, table);
}

// Existence is not tested here; HolidayFileStartup does that before calling.
void LoadHolidayFile(ui::Toolkit& tk, HolidayTable& table) {
  std::vector<std::string> lines;
  {
    machine::TextReader file(tk.pc.Files(), kHolidayFile);
    // Reading stops at 25 lines, so further ones are ignored.
    while (!file.AtEnd() && lines.size() < static_cast<std::size_t>(kHolidayRows)) {
      lines.push_back(file.ReadLine(kCodeLength));
    }
  }
  const int16_t read = ReadHolidayLines(table, lines);
  if (read < kHolidayRows) ui::Warn(tk, "Fehler in Kalenderdatei! ");
}

}  // namespace calendar
