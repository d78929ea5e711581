#include "fuzz/print_file_entries.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "app/program.h"
#include "print/desk_calendar.h"
#include "print/month_calendar.h"

namespace fuzz {

namespace {

// The month field holds "1" at first: erase it, type 9, then answer yes for block graphics
// and start printing.
constexpr std::string_view kMonthKeys = "<End><Bksp><Bksp>9<Enter>j<Enter><Enter>";
constexpr std::string_view kMonthNameLine = "      September     ";
// Three banner lines, then the start of each of the two passes.
constexpr std::string_view kDeskKeys =
    "!\"#$%&'()*+,-.<Enter>/:;<lt>=>?@[\\]^_`<Enter>{|}~ AZaz09<Enter><Enter><Enter>";
constexpr std::array<std::string_view, 3> kBanner = {"!\"#$%&'()*+,-.", "/:;<=>?@[\\]^_`",
                                                     "{|}~ AZaz09"};
constexpr std::string_view kSmallPicture = "  .--.\r\n |    |\r\n  '--'\r\n";

constexpr std::size_t kPictureBytes = 40;
constexpr std::size_t kPictureColumns = 5;
constexpr std::size_t kPictureRows = 8;
constexpr int kFirstCode = 32;

// Month calendar: 8 text lines of 8 picture lines of 20 strips of 6 bytes, each line ended
// by CR LF, and an empty line after each text line.
constexpr std::size_t kMonthLineBytes = 20 * 6 + 2;
constexpr std::size_t kMonthCalendarBytes = 8 * (8 * kMonthLineBytes + 2);
// Desk calendar: two passes of 100 lines of 115 characters and CR LF.
constexpr std::size_t kDeskLineWidth = 115;
constexpr std::size_t kDeskLineBytes = kDeskLineWidth + 2;
constexpr std::size_t kDeskPassBytes = 100 * kDeskLineBytes;
constexpr std::size_t kDeskCalendarBytes = 2 * kDeskPassBytes;
// The picture from page column 40 on lines 9 to 38; columns 40 to 125 hold nothing else.
constexpr std::size_t kPictureColumn = 40;
constexpr std::size_t kPictureLines = 30;
constexpr std::size_t kFirstPictureLine = 9;
constexpr std::size_t kPictureWidth = 125 - kPictureColumn + 1;
// Banner line b (1 ... 3) on page lines 6 + 9 (b - 1) ..., character i at column 120 + 6 i.
constexpr std::size_t kFirstBannerLine = 6;
constexpr std::size_t kBannerLineStep = 9;
constexpr std::size_t kBannerColumn = 120;
constexpr std::size_t kBannerLength = 14;

// Sets up what the print menu works with: screen, toolkit, the calendar of 2024.
void StartPrinting(app::Program& p) {
  p.screen.ScreenStartup();
  p.tk.ToolkitStartup();
  p.screen.console.SetWindow(1, 1, 80, 25);
  p.calendar.ChangeYear(2024);
}

// What the printer's file holds: a calendar closes it at its end.
std::string Printed() {
  std::ifstream in(WorkDir() / "LPT1.PRN", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A calendar printed to its end has a fixed size, whatever the font's pictures hold.
void CheckPrinted(const std::string& printed, std::size_t expected) {
  if (printed.size() != expected) {
    Fail(std::to_string(printed.size()) + " bytes printed instead of " + std::to_string(expected));
  }
}

// Row 1 ... 8 of a character's picture, straight from the font file.
std::string_view FontRow(std::string_view font, char ch, std::size_t row) {
  const auto record = static_cast<std::size_t>(static_cast<unsigned char>(ch) - kFirstCode);
  return font.substr(record * kPictureBytes + (row - 1) * kPictureColumns, kPictureColumns);
}

// The month name's eight picture lines: each character's row from the font, "#" as a full
// block, and a blank.
void CheckMonthName(std::string_view printed, std::string_view font) {
  for (std::size_t row = 1; row <= kPictureRows; ++row) {
    std::string expected;
    for (const char ch : kMonthNameLine) {
      for (const char dot : FontRow(font, ch, row)) expected += dot == '#' ? '\xDB' : dot;
      expected += ' ';
    }
    expected += "\r\n";
    if (printed.substr((row - 1) * kMonthLineBytes, kMonthLineBytes) != expected) {
      Fail("picture line " + std::to_string(row) + " of the month's name is wrong");
    }
  }
}

// Page line 1 ... 100 of pass 1 or 2 as printed.
std::string_view DeskLine(std::string_view desk, int pass, std::size_t line) {
  return desk.substr(
      static_cast<std::size_t>(pass - 1) * kDeskPassBytes + (line - 1) * kDeskLineBytes,
      kDeskLineWidth);
}

// Page columns first ... first + count - 1 of a page line, from the half that prints them.
std::string DeskColumns(std::string_view desk, std::size_t line, std::size_t first,
                        std::size_t count) {
  std::string columns;
  for (std::size_t column = first; column < first + count; ++column) {
    const int pass = column <= kDeskLineWidth ? 1 : 2;
    const std::size_t at = pass == 1 ? column - 1 : column - kDeskLineWidth - 1;
    columns += DeskLine(desk, pass, line)[at];
  }
  return columns;
}

void CheckDeskPicture(std::string_view desk, std::string_view pictureFile) {
  const std::vector<std::string_view> lines = TextLines(pictureFile);
  for (std::size_t i = 0; i < kPictureLines; ++i) {
    std::string expected(i < lines.size() ? lines[i].substr(0, kPictureWidth) : "");
    expected.resize(kPictureWidth, ' ');
    if (DeskColumns(desk, kFirstPictureLine + i, kPictureColumn, kPictureWidth) != expected) {
      Fail("picture line " + std::to_string(i + 1) + " is not on the page as it stands");
    }
  }
}

void CheckDeskBanner(std::string_view desk, std::string_view font) {
  for (std::size_t b = 0; b < kBanner.size(); ++b) {
    for (std::size_t row = 1; row <= kPictureRows; ++row) {
      const std::size_t line = kFirstBannerLine + kBannerLineStep * b + row - 1;
      for (std::size_t i = 1; i <= kBannerLength; ++i) {
        const std::string expected = i <= kBanner[b].size()
                                         ? std::string(FontRow(font, kBanner[b][i - 1], row))
                                         : std::string(kPictureColumns, ' ');
        if (DeskColumns(desk, line, kBannerColumn + 6 * i, kPictureColumns) != expected) {
          Fail("banner line " + std::to_string(b + 1) + ", character " + std::to_string(i) +
               ", row " + std::to_string(row) + " is wrong");
        }
      }
    }
  }
}

}  // namespace

std::string ValidFont() {
  std::string font;
  for (int code = 32; code <= 126; ++code) {
    const char ch = static_cast<char>(code);
    font += "#####";
    font += "#   #";
    font += std::string(5, ch);
    font += "# # #";
    font += "     ";
    font += "#####";
    font += " ### ";
    font += "  #  ";
  }
  return font;
}

void FuzzBannerFont(Bytes data) {
  const std::string_view font = AsText(data);
  const MachineRun run{{{"ACDAT.DAT", font}, {"BS.TXT", kSmallPicture}},
                       FixedKeys(std::string(kMonthKeys) + std::string(kDeskKeys))};
  RunOnMachine(run, [font](machine::Pc& pc) {
    app::Program p(pc);
    StartPrinting(p);
    print::MonthCalendar(p.print);
    const std::string month = Printed();
    CheckPrinted(month, kMonthCalendarBytes);
    CheckMonthName(month, font);
    print::DeskCalendar(p.print);
    const std::string both = Printed();
    CheckPrinted(both, kMonthCalendarBytes + kDeskCalendarBytes);
    CheckDeskBanner(std::string_view(both).substr(kMonthCalendarBytes), font);
    return 0;
  });
}

void FuzzDeskPicture(Bytes data) {
  const std::string font = ValidFont();
  const std::string_view picture = AsText(data);
  const MachineRun run{{{"ACDAT.DAT", font}, {"BS.TXT", picture}}, FixedKeys(kDeskKeys)};
  RunOnMachine(run, [picture](machine::Pc& pc) {
    app::Program p(pc);
    StartPrinting(p);
    print::DeskCalendar(p.print);
    const std::string desk = Printed();
    CheckPrinted(desk, kDeskCalendarBytes);
    CheckDeskPicture(desk, picture);
    return 0;
  });
}

}  // namespace fuzz
