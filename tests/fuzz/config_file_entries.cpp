/*
 * Feeds a fuzz input to the reader of a configuration file on the emulated PC and compares what
 * was read with values worked out here from the same bytes. The holiday, colour and printer
 * entries build a MachineRun from the file and fixed keys and do their checks in the body given to
 * RunWithToolkit, while the toolkit is alive. The expected values come from TextLines and
 * IsPlainInteger, so an error in a reader is not repeated in them. A difference ends in Fail,
 * which throws and so leaves the body at once.
 */
#include "fuzz/config_file_entries.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/holiday_file.h"
#include "calendar/date_arithmetic.h"
#include "calendar/holidays.h"
#include "calendar/month_block.h"
#include "ui/alert.h"
#include "ui/bar_menu.h"
#include "ui/files.h"
#include "ui/small_screens.h"
#include "ui/toolkit.h"

namespace fuzz {

namespace {

constexpr std::array<int16_t, 7> kYears = {0, 1499, 1500, 1993, 2399, 2400, 9999};
constexpr std::size_t kMaxCodeLength = 4;
constexpr uint8_t kVideoService = 0x10;
// Nine digits give at most 999999999, which fits a 32-bit long, so std::stol cannot overflow on a
// line that IsPlainInteger accepted with this limit.
constexpr std::size_t kMaxPlainDigits = 9;
constexpr int16_t kHolidaySectionRows = calendar::kHolidayRows - calendar::kSpecialRows;

// A month block holds day numbers, marks, blanks and the row separators only.
bool IsMonthBlockCharacter(char c) {
  return (c >= '0' && c <= '9') || c == ' ' || c == '^' || c == '*' || c == '\n' || c == '\b';
}

// The table that reading the file must give, worked out line by line as the file's format
// describes: a rule keeps the row of its line, "0000" rows fill each section from its end,
// and the rows of missing lines become "0000".
calendar::HolidayTable ExpectedTable(std::string_view file) {
  calendar::HolidayTable expected;
  expected.FileLoaded = true;
  const std::vector<std::string_view> lines = TextLines(file);
  const std::size_t count = std::min<std::size_t>(lines.size(), calendar::kHolidayRows);
  for (std::size_t i = 0; i < count; ++i) {
    // A line shorter than four characters stays short, and text after the fourth is dropped: "0000
    // x" counts as "0000".
    const std::string code(lines[i].substr(0, kMaxCodeLength));
    const int row = static_cast<int>(i) + 1;
    int target = row;  // 1-based
    if (code == "0000" && row <= kHolidaySectionRows) {
      // The counter is used before it is raised, so the first "0000" goes to the section's last
      // row and the second to the row above it. Lines are placed in file order: when row 1 is
      // "0000" and the section's last row is a rule, that rule comes later and replaces the "0000"
      // put there.
      target = kHolidaySectionRows - expected.EmptyHolidayRows++;
    } else if (code == "0000") {
      // The special rows fill in the same way, counted back from the last row of the whole table
      // with a counter of their own.
      target = calendar::kHolidayRows - expected.EmptySpecialRows++;
    }
    expected.Days[static_cast<std::size_t>(target - 1)] = code;
  }
  // Rows without a line do not raise the two counters, which count "0000" lines of the file only.
  // For an empty file both stay as the table started them.
  for (std::size_t i = count; i < calendar::kHolidayRows; ++i) expected.Days[i] = "0000";
  expected.Rules = expected.Days;
  return expected;
}

void CheckAgainstFile(const calendar::HolidayTable& table, std::string_view file) {
  const calendar::HolidayTable expected = ExpectedTable(file);
  for (std::size_t i = 0; i < calendar::kHolidayRows; ++i) {
    if (table.Rules[i] != expected.Rules[i] || table.Days[i] != expected.Days[i]) {
      Fail("row " + std::to_string(i + 1) + " holds \"" + table.Rules[i] + "\" instead of \"" +
           expected.Rules[i] + "\"");
    }
  }
  Check(table.EmptyHolidayRows == expected.EmptyHolidayRows, "EmptyHolidayRows is wrong");
  Check(table.EmptySpecialRows == expected.EmptySpecialRows, "EmptySpecialRows is wrong");
}

void CheckHolidayTable(const calendar::HolidayTable& table) {
  Check(table.FileLoaded, "the holiday file was read but FileLoaded is false");
  Check(table.EmptyHolidayRows >= 0 && table.EmptyHolidayRows <= kHolidaySectionRows,
        "EmptyHolidayRows out of range");
  Check(table.EmptySpecialRows >= 0 && table.EmptySpecialRows <= calendar::kSpecialRows,
        "EmptySpecialRows out of range");
  for (const std::string& rule : table.Rules) {
    if (rule.size() > kMaxCodeLength) Fail("a rule code longer than four characters: " + rule);
  }
}

void CheckMonthBlocks(const calendar::HolidayTable& table, int16_t year) {
  calendar::CalendarState state;
  state.CurrentYear = year;
  state.Facts = calendar::ComputeYearFacts(year);
  state.YearText = std::to_string(year);
  for (int16_t month = 1; month <= 12; ++month) {
    const std::string block = calendar::BuildMonthBlock(state, table, month);
    if (block.size() != calendar::kMonthBlockLength) {
      Fail("month block of " + std::to_string(block.size()) + " characters");
    }
    const auto bad = std::find_if_not(block.begin(), block.end(), IsMonthBlockCharacter);
    // The character is promoted to int, so the message gives its number, 65 for 'A', and stays
    // readable for control characters.
    if (bad != block.end()) Fail("month block character " + std::to_string(*bad));
  }
}

// An empty line counts as blank too, since the search finds nothing in it.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A file of plain numbers, one per line, must give the low 8 bits of line i to entry i;
// entries without a line keep the monochrome set's values, and so do empty lines at the end.
// An empty line before a value is run-time error 106, so the file must never be read.
void CheckColours(const ui::ColourValues& colours, std::string_view file) {
  std::vector<std::string_view> lines = TextLines(file);
  while (!lines.empty() && IsBlankLine(lines.back())) lines.pop_back();
  const auto plain = [](std::string_view line) { return IsPlainInteger(line, kMaxPlainDigits); };
  if (!std::all_of(lines.begin(), lines.end(), plain)) {
    // Blank lines at the end are gone by now, so if the lines are all plain or blank but not all
    // plain, a blank one stands before a value, as in "7", "", "9". A reader that got this far has
    // accepted it. With any other text in the file no result is predicted and the check ends
    // without a verdict.
    if (std::all_of(lines.begin(), lines.end(),
                    [&](std::string_view line) { return plain(line) || IsBlankLine(line); })) {
      Fail("a colour file with an empty line before a value was read");
    }
    return;
  }
  ui::ColourValues expected = ui::kMonochromeSet;
  // Lines beyond the last colour entry are ignored, and entries beyond the last line keep their
  // starting value.
  for (std::size_t i = 0; i < lines.size() && i < expected.size(); ++i) {
    // The mask also brings negative numbers into range: 300 gives 44 and -1 gives 255. Leading
    // blanks, which IsPlainInteger allows, are skipped by std::stol.
    expected[i] = static_cast<uint8_t>(std::stol(std::string(lines[i])) & 0xFF);
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (colours[i] != expected[i]) {
      Fail("colour entry " + std::to_string(i + 1) + " is " + std::to_string(colours[i]) +
           " instead of " + std::to_string(expected[i]));
    }
  }
}

// The first four lines as plain numbers give the four values of the check, low 8 bits.
void CheckPrinterValues(const ui::PrinterCheck& check, std::string_view file) {
  const std::vector<std::string_view> lines = TextLines(file);
  // With too few lines, or a line among the first ones that is not a plain number, no values are
  // predicted and the check passes.
  if (lines.size() < check.values.size()) return;
  for (std::size_t i = 0; i < check.values.size(); ++i) {
    if (!IsPlainInteger(lines[i], kMaxPlainDigits)) return;
  }
  for (std::size_t i = 0; i < check.values.size(); ++i) {
    const auto expected = static_cast<uint8_t>(std::stol(std::string(lines[i])) & 0xFF);
    if (check.values[i] != expected) {
      Fail("printer check value " + std::to_string(i + 1) + " is wrong");
    }
  }
}

}  // namespace

void FuzzHolidayFile(Bytes data) {
  const std::string_view file = AsText(data);
  const MachineRun run{{{"KALENDER.DAT", file}}, FixedKeys("<Enter><Enter>")};
  RunWithToolkit(run, [file](ui::Toolkit& tk) {
    calendar::HolidayTable table;
    app::HolidayFileStartup(tk, table);
    CheckHolidayTable(table);
    // The comparison comes before PrepareHolidays gets the table, so it sees what reading the file
    // alone has left there.
    CheckAgainstFile(table, file);
    for (const int16_t year : kYears) {
      calendar::PrepareHolidays(table, year);
      CheckMonthBlocks(table, year);
    }
  });
}

void FuzzColourFile(Bytes data) {
  const std::string_view file = AsText(data);
  for (const bool monochrome : {false, true}) {
    const MachineRun run{{{monochrome ? "MONOFARB.DAT" : "FARBE.DAT", file}},
                         FixedKeys("<Enter><Right><Enter><Down><Enter>"),
                         monochrome};
    RunWithToolkit(run, [file](ui::Toolkit& tk) {
      // The body does not read the file itself: the colours are compared as the start of the
      // toolkit left them, before a dialog runs.
      CheckColours(tk.colours.Values(), file);
      ui::ShowTitle(tk, "Titel");
      FillScreen(tk.pc.Video());
      // Taken after the title and the fill but before the alert, so that the comparison covers the
      // alert alone, on a screen with known contents.
      const ScreenKeeper before(tk);
      ui::Warn(tk, "Farben");
      before.CheckRestored("the alert box");
      std::string choice;
      choice = ui::BarMenu(tk, {"  Anzeige  Druck  Jahr  ", 1, 25, "", "h", "Hauptmenue"}, choice);
      choice = ui::BarMenu(tk, {"Eins Zwei Drei", 32, 18, "", "r", "Druck"}, choice);
      ui::ClosingScreen(tk);
    });
  }
}

void FuzzPrinterCheckFile(Bytes data) {
  const std::string_view file = AsText(data);
  const MachineRun run{{{"DRUCHECK.DAT", file}}, FixedKeys("x<Esc>")};
  RunWithToolkit(run, [file](ui::Toolkit& tk) {
    FillScreen(tk.pc.Video());
    const uint8_t windows = tk.windows.MaxMakedWin();
    const ScreenKeeper before(tk);
    ui::PrinterReady(tk);
    CheckPrinterValues(tk.printerCheck, file);
    // The window count must match whichever interrupt the file names; only the screen comparison
    // below depends on it.
    Check(tk.windows.MaxMakedWin() == windows, "the printer check left a window behind");
    // Through the video service the file may make the check change the screen itself.
    if (tk.printerCheck.Interrupt() != kVideoService) before.CheckRestored("the printer check");
  });
}

}  // namespace fuzz
