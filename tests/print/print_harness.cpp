/*
 * Brings up a scripted machine with the screen, toolkit, editor and calendar a print dialog needs,
 * then lets a test read back pause times and screen cells.
 */
#include "print/print_harness.h"

namespace print::testing {

namespace {

// Runs inside the initialiser of pc, so fixture must stay declared before pc; the date and pause
// recording are set before the machine starts.
machine::Pc& StartedMachine(test_support::ProgramFixture& fixture) {
  fixture.SetDate(2024, 3, 5);
  fixture.RecordPauses();
  return fixture.StartMachine().Machine();
}

}  // namespace

PrintRun::PrintRun()
    : pc(StartedMachine(fixture)),
      screen(pc),
      tk(pc, screen),
      editor(tk),
      ctx{tk, editor, calendar, {}} {
  screen.ScreenStartup();
  tk.ToolkitStartup();
  screen.console.SetWindow(1, 1, 80, 25);
  calendar.state.CurrentYear = 2024;
  calendar.state.YearText = "2024";
  calendar.RenewYear();
}

int PrintRun::PausedMs() const {
  int ms = 0;
  for (const test_support::PauseEvent& pause : fixture.Pauses()) ms += pause.milliseconds;
  return ms;
}

std::string FontPicture(char ch) {
  std::string picture =
      "#####"
      "#   #";
  picture += std::string(5, ch);
  picture +=
      "# # #"
      "     "
      "#####"
      " ### "
      "  #  ";
  return picture;
}

void PrintRun::WriteTestFont() {
  std::string font;
  // Records follow each other from code 32 without gaps, so 'A' (65) starts at byte 33 * 40 =
  // 1320.
  for (int code = 32; code <= 126; ++code) font += FontPicture(static_cast<char>(code));
  WriteFile("ACDAT.DAT", font);
}

std::string PrintRun::RowText(int row) const {
  return Text(1, row, 80);
}

std::string PrintRun::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    // Video cells count from 0, row first: column 1 of row 25 is CharAt(24, 0).
    text.push_back(static_cast<char>(pc.Video().CharAt(row - 1, c - 1)));
  }
  return text;
}

uint8_t PrintRun::Attr(int column, int row) const {
  return pc.Video().AttrAt(row - 1, column - 1);
}

}  // namespace print::testing
