/*
 * Prints the year on a page too wide for one sheet, in passes that each print one half of every
 * line. DeskPageLine builds a full-width line from frame, picture, banner and months, and
 * DeskPrintedLine cuts out the half of the pass. ProduceDeskPass runs this over the lines of the
 * page, for the printer in PrintPass and for memory in DeskPassBytes. DeskCalendar asks for the
 * banner texts first and reads their pictures once, so that all passes print the same page.
 */
#include "print/desk_calendar.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "calendar/calendar_context.h"
#include "input/line_editor.h"
#include "os/dos_files.h"
#include "print/banner_font.h"
#include "print/calendar_sink.h"
#include "print/job_description.h"
#include "print/print_context.h"
#include "print/print_dialogs.h"
#include "print/print_output.h"
#include "text/string_helpers.h"
#include "ui/alert.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace print {

namespace {

// Page geometry, 1-based columns and lines.
constexpr int16_t kMiddleLine = 50;
constexpr int16_t kSideDistance = 40;    // |line - 50| up to here: straight sides
constexpr int16_t kBorderDistance = 48;  // from here on the top and bottom border rows
constexpr std::size_t kPictureColumn = 40;
// i counts from 1, so the first character stands at column 126.
constexpr std::size_t kBannerColumn = 120;  // character i at 120 + 6 i
constexpr std::size_t kBannerStep = 6;
constexpr int16_t kFirstBannerLine = 6;
constexpr int16_t kBannerLineStep = 9;  // eight picture rows and a gap
constexpr int16_t kFirstNameLine = 40;
constexpr int16_t kMonthBandStep = 19;
constexpr int16_t kMonthsPerBand = 4;
constexpr int16_t kMonthBands = 3;
constexpr std::size_t kMonthColumn = 24;  // left edge of month c at 24 + 46 c
constexpr std::size_t kMonthStep = 46;
constexpr std::size_t kNameOffset = 6;
constexpr std::size_t kSecondHalfOffset = 23;  // days 17 ... 32 stand 23 columns further right
constexpr int16_t kDaysPerColumn = 16;
constexpr int16_t kDayFill = 16;

// Input screen: the sketch of the page, the hints and the fields over the sketch's lines.
constexpr int16_t kSketchColumn = 20;
constexpr int16_t kSketchRow = 5;
constexpr std::array<std::string_view, 9> kSketch = {
    "/~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\\", "|      #########       ______________  |",
    "|      #########       ______________  |",  "|      #########       ______________  |",
    "|                                      |",  "|  ### ### ### ###    ### ### ### ###  |",
    "|  ### ### ### ###    ### ### ### ###  |",  "|  ### ### ### ###    ### ### ### ###  |",
    "\\______________________________________/",
};
constexpr int16_t kHintColumn = 5;
constexpr std::array<std::string_view, 5> kHints = {
    "Welcher Text? ", "Alle druckba- ", "ren Zeichen   ", "des ASCII-    ", "Codes!        "};
// The first underscore of the sketch: it begins at screen column 20 and has 23 characters before
// the underscores.
constexpr int16_t kFieldColumn = 43;
// As many rows as the sketch has; DeskCalendar clears them after the input.
constexpr int16_t kInputRows = 9;
// Ctrl-Enter (line feed), Down, Enter: ESC is no way out of a banner line.
constexpr std::string_view kBannerExitKeys = "\x0A\x18\x0D";
constexpr std::size_t kMaxShownFaults = 77;

// Overwrites from a 1-based column and cuts the text at the end of the line, so the line keeps its
// length, on which the cut into halves relies. Column 0 wraps around to a huge index and writes
// nothing.
void Put(std::string& line, std::size_t column, std::string_view text) {
  const std::size_t at = column - 1;
  if (at >= line.size()) return;
  text = text.substr(0, line.size() - at);
  line.replace(at, text.size(), text);
}

// Unlike Put this does not cut: a last column beyond the line would make it longer. DrawFrame
// stays within columns 3 to 228.
void PutX(std::string& line, std::size_t first, std::size_t last) {
  line.replace(first - 1, last - first + 1, last - first + 1, 'X');
}

void DrawFrame(std::string& line, int16_t lineNumber) {
  const int distance = std::abs(lineNumber - kMiddleLine);
  if (distance <= kSideDistance) {
    PutX(line, 3, 5);
    PutX(line, 226, 228);
    return;
  }
  if (distance >= kMiddleLine) return;
  const auto step = static_cast<std::size_t>(2 * (distance - kSideDistance));
  PutX(line, step + 1, step + 5);
  PutX(line, 226 - step, 230 - step);
  if (distance >= kBorderDistance) PutX(line, 21, 210);
}

void DrawBanner(std::string& line, int16_t lineNumber, const BannerPictures& banner) {
  if (lineNumber < kFirstBannerLine) return;
  const int16_t index = lineNumber - kFirstBannerLine;
  const auto bannerLine = static_cast<std::size_t>(index / kBannerLineStep);
  const auto row = static_cast<int16_t>(index % kBannerLineStep + 1);
  if (bannerLine >= kBannerLines || row > kPictureRows) return;
  const std::vector<std::string>& pictures = banner[bannerLine];
  const std::size_t count = std::min<std::size_t>(pictures.size(), kBannerLength);
  for (std::size_t i = 1; i <= count; ++i) {
    Put(line, kBannerColumn + kBannerStep * i, PictureRow(pictures[i - 1], row));
  }
}

void DrawMonths(std::string& line, int16_t lineNumber, const PrintedYear& year) {
  if (lineNumber < kFirstNameLine) return;
  const auto band = static_cast<int16_t>((lineNumber - kFirstNameLine) / kMonthBandStep);
  const auto inBand = static_cast<int16_t>((lineNumber - kFirstNameLine) % kMonthBandStep);
  // inBand 0: the names; 2 ... 17: days 1 ... 16 and 17 ... 32; 1 and 18 stay empty.
  if (band >= kMonthBands || inBand == 1 || inBand > kDaysPerColumn + 1) return;
  for (int16_t c = 0; c < kMonthsPerBand; ++c) {
    const auto month = static_cast<int16_t>(band * kMonthsPerBand + c + 1);
    const std::size_t left = kMonthColumn + kMonthStep * static_cast<std::size_t>(c);
    if (inBand == 0) {
      Put(line, left + kNameOffset, MonthName(month));
      continue;
    }
    const auto day = static_cast<int16_t>(inBand - 1);
    Put(line, left, DayEntry(year, month, day, kDayFill));
    const auto secondDay = static_cast<int16_t>(day + kDaysPerColumn);
    // Days 1 to 16 exist in every month, so only the second half needs the check. The last day
    // line would ask for day 32, which no month has.
    if (secondDay <= calendar::MonthLengthInYear(month, year.facts.Leap)) {
      Put(line, left + kSecondHalfOffset, DayEntry(year, month, secondDay, kDayFill));
    }
  }
}

void DrawInputScreen(ui::Toolkit& tk) {
  screen::Console& console = tk.screen.console;
  for (std::size_t i = 0; i < kSketch.size(); ++i) {
    console.MoveTo(kSketchColumn, static_cast<int16_t>(kSketchRow + i));
    console.Write(kSketch[i]);
  }
  for (std::size_t i = 0; i < kHints.size(); ++i) {
    console.MoveTo(kHintColumn, static_cast<int16_t>(kSketchRow + i));
    console.Write(kHints[i]);
  }
}

// Edits banner line 1 ... 3 until it holds printable ASCII only.
void EditBannerLine(PrintContext& ctx, std::string& text, int16_t number) {
  // The user stays on the line until it passes, since ReadPictures raises a run-time error for a
  // code below 32. endKey is not looked at: each exit key hands the text to the same check.
  for (;;) {
    uint8_t endKey = 0;
    ctx.editor.LineEdit(text, kBannerLength, kFieldColumn,
                        static_cast<int16_t>(kSketchRow + number), kBannerExitKeys, endKey);
    std::string found;
    if (text::CollectNonPrintable(text, found)) return;
    // The warning shows at most 77 bytes of the characters found.
    ui::Warn(ctx.tk,
             "Bitte verwenden Sie nicht die Zeichen@" + found.substr(0, kMaxShownFaults) +
                 "@bei Ihrer Eingabe!",
             "FalschZeich");
  }
}

// The 100 lines of one pass; a break-off before a line ends the pass there (false).
// nextPictureLine() gives the next line of the picture file, asked on picture lines only.
template <typename NextPictureLine, typename Sink>
bool ProduceDeskPass(int16_t pass, const PrintedYear& year, const BannerPictures& banner,
                     NextPictureLine&& nextPictureLine, Sink& sink) {
  for (int16_t line = 1; line <= kDeskPageLines; ++line) {
    // Asked before the picture line is fetched and before anything of the line is written, so a
    // break-off leaves whole lines only.
    if (!sink.GoOn()) return false;
    const std::string_view pictureLine =
        IsPictureLine(line) ? nextPictureLine() : std::string_view();
    // Each pass builds the full line again and writes only its own half.
    sink.Write(DeskPrintedLine(DeskPageLine(line, year, banner, pictureLine), pass));
    sink.Write(kLineEnd);
  }
  return true;
}

// One pass: the preparation question, then the 100 lines of the page half. False when the
// user cancelled or broke off.
bool PrintPass(ui::Toolkit& tk, int16_t pass, const PrintedYear& year, const BannerPictures& banner,
               PrintOutput& output) {
  // Opened anew for each pass, so that the second half starts at the picture's first line again.
  os::TextReader picture(tk.pc.Files(), ui::DataFileName(tk, kPictureFile));
  if (!PrinterPreparation(tk, kPrepareA4, kPrepareA4Buttons)) return false;
  std::string pictureLine;
  auto readPictureLine = [&]() -> std::string_view {
    // The view returned points into pictureLine and holds until the next call; ProduceDeskPass is
    // done with it by then.
    pictureLine = picture.ReadLine();
    return pictureLine;
  };
  PrintingSink sink(tk, output);
  return ProduceDeskPass(pass, year, banner, readPictureLine, sink);
}

}  // namespace

BannerPictures ReadBannerPictures(const os::RecordFile& font, const BannerTexts& banner) {
  BannerPictures pictures;
  for (std::size_t i = 0; i < kBannerLines; ++i) pictures[i] = ReadPictures(font, banner[i]);
  return pictures;
}

bool IsPictureLine(int16_t line) {
  return line >= kFirstPictureLine && line < kFirstPictureLine + kPictureLines;
}

std::string DeskPageLine(int16_t line, const PrintedYear& year, const BannerPictures& banner,
                         std::string_view pictureLine) {
  std::string page(kDeskPageWidth, ' ');
  DrawFrame(page, line);
  if (IsPictureLine(line)) Put(page, kPictureColumn, pictureLine);
  DrawBanner(page, line, banner);
  DrawMonths(page, line, year);
  return page;
}

std::string_view DeskPrintedLine(std::string_view pageLine, int16_t pass) {
  // Pass 1 starts at offset 0, pass 2 at kDeskHalfWidth.
  return pageLine.substr(kDeskHalfWidth * static_cast<std::size_t>(pass - 1), kDeskHalfWidth);
}

std::string DeskPassBytes(int16_t pass, const PrintedYear& year, const BannerPictures& banner,
                          const std::vector<std::string>& pictureFileLines) {
  ByteSink sink(static_cast<std::size_t>(kDeskPageLines) * (kDeskHalfWidth + 2));
  std::size_t next = 0;
  auto nextPictureLine = [&]() -> std::string_view {
    // Once the given lines run out, the rest of the picture area stays blank.
    return next < pictureFileLines.size() ? std::string_view(pictureFileLines[next++])
                                          : std::string_view();
  };
  ProduceDeskPass(pass, year, banner, nextPictureLine, sink);
  return sink.Take();
}

void DeskCalendar(PrintContext& ctx) {
  ui::Toolkit& tk = ctx.tk;
  // Both files are checked before the input screen, so that nobody types a banner for a calendar
  // that cannot be printed.
  if (!ui::CheckFile(tk, ui::DataFileName(tk, kBannerFontFile)) ||
      !ui::CheckFile(tk, ui::DataFileName(tk, kPictureFile))) {
    return;
  }
  if (!ui::PrinterReady(tk)) return;
  DrawInputScreen(tk);
  BannerTexts banner;
  // The user types three lines; the fourth is the year's text.
  for (int16_t number = 1; number <= 3; ++number) {
    EditBannerLine(ctx, banner[static_cast<std::size_t>(number - 1)], number);
  }
  banner[3] = ctx.calendar.state.YearText;
  const ui::Colours normal = tk.colours.Pair(ui::ColourPair::kNormal);
  tk.screen.text.ScrollRect(1, kSketchRow, 80, kSketchRow + kInputRows - 1, kInputRows,
                            normal.foreground, normal.background, true);
  tk.windows.BiWa(true);
  BannerPictures pictures;
  {
    // The block ends the font's lifetime before printing starts, as the pictures are copies in
    // memory.
    const os::RecordFile font(tk.pc.Files(), ui::DataFileName(tk, kBannerFontFile), kPictureBytes);
    pictures = ReadBannerPictures(font, banner);
  }
  const PrintedYear year = ReadPrintedYear(ctx.calendar);
  // Each pass is a job of its own: the user feeds a new sheet before it. A pass whose job
  // failed or was broken off ends the calendar, so no right half is printed without its
  // left.
  PrintOutput output(tk);
  JobOutcome outcome;
  for (int16_t pass = 1; pass <= kDeskPasses; ++pass) {
    output.Describe(DeskJob(ctx.calendar.state.CurrentYear, pass));
    const bool printed = PrintPass(tk, pass, year, pictures, output);
    // Closed after a cancelled pass as well, so outcome belongs to the last pass begun, and that
    // is the one reported below.
    outcome = output.Close();
    if (!printed || !outcome.Ok()) break;
  }
  tk.windows.BiWa(false);
  ReportPrintJob(tk, outcome);
}

}  // namespace print
