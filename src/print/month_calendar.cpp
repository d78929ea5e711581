/*
 * Turns one month into eight text lines and prints them as big letters, picture row by picture
 * row. ProduceMonthCalendar fixes the order of the bytes for both the printer and the copy in
 * memory; the callers differ in where the pictures come from and which sink takes the strips.
 * MonthCalendar asks its questions first, then describes, writes and closes the job, and reports a
 * failure once the question rows are blank again.
 */
#include "print/month_calendar.h"

#include "calendar/calendar_context.h"
#include "input/checked_input.h"
#include "input/line_editor.h"
#include "os/dos_files.h"
#include "print/banner_font.h"
#include "print/calendar_sink.h"
#include "print/job_description.h"
#include "print/print_context.h"
#include "print/print_dialogs.h"
#include "print/print_output.h"
#include "print/printed_year.h"
#include "ui/alert.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace print {

namespace {

constexpr std::string_view kMonthPrompt = "F\x81r welchen Monat?                : ";
constexpr std::string_view kGraphicsPrompt = "Ist Ihr Drucker voll grafikf\x84hig? : ";
constexpr std::string_view kMonthOutOfRange = "Nur 1 bis 12 bitte!";
constexpr int16_t kMonthFieldWidth = 2;
constexpr int16_t kQuestionColumn = 10;
constexpr int16_t kMonthRow = 7;
constexpr int16_t kGraphicsRow = 8;
constexpr int kQuestionRowClearWidth = 41;
constexpr std::size_t kNameIndent = 6;
// Five picture columns and a gap make 6, so a text line of 20 characters prints 120 columns wide.
constexpr std::size_t kStripWidth = kPictureColumns + 1;

// The answer goes straight into the kept setting, so the loop may end only with 1 to 12: the month
// name, the block and the job description are all looked up with it. The end key is not examined,
// so no key skips the range check.
void AskMonth(PrintContext& ctx) {
  int16_t& month = ctx.monthCalendar.month;
  for (;;) {
    uint8_t endKey = 0;
    input::NumberInput(ctx.editor, kMonthPrompt, month, kMonthFieldWidth, kQuestionColumn,
                       kMonthRow, endKey);
    if (month >= 1 && month <= 12) return;
    ui::Warn(ctx.tk, kMonthOutOfRange, "Mon_falsch");
  }
}

// Per text line its eight picture lines and an empty line; a break-off ends the current
// printed line and stops. picturesOf(i) gives the pictures of text line i.
template <typename PicturesOf, typename Sink>
void ProduceMonthCalendar(PicturesOf&& picturesOf, bool graphics, Sink& sink) {
  for (std::size_t i = 0; i < kMonthTextLines; ++i) {
    // Fetched once per text line, outside the row loop, because the printing caller reads the font
    // file in this call. It also reuses one vector, so the reference holds only until the next
    // call.
    const std::vector<std::string>& pictures = picturesOf(i);
    for (int16_t row = 1; row <= kPictureRows; ++row) {
      for (const std::string& picture : pictures) {
        // Asked before each strip, up to 8 x 8 x 20 = 1280 times, so a key is noticed within one
        // character and not just at the end of a line.
        if (!sink.GoOn()) {
          sink.Write(kLineEnd);
          return;
        }
        sink.Write(MonthCalendarStrip(picture, row, graphics));
      }
      sink.Write(kLineEnd);
    }
    sink.Write(kLineEnd);
  }
}

// Prints the text lines, reading each line's pictures from the font file as it comes to it.
void WriteMonthCalendar(ui::Toolkit& tk, const MonthTextLines& lines, bool graphics,
                        PrintOutput& output) {
  const std::string fontFile = ui::DataFileName(tk, kBannerFontFile);
  std::vector<std::string> pictures;
  auto readPictures = [&](std::size_t i) -> const std::vector<std::string>& {
    // Opened anew for each text line and released on return. The vector lives outside the lambda
    // because the returned reference must outlast the call.
    const os::RecordFile font(tk.pc.Files(), fontFile, kPictureBytes);
    pictures = ReadPictures(font, lines[i]);
    return pictures;
  };
  PrintingSink sink(tk, output);
  ProduceMonthCalendar(readPictures, graphics, sink);
}

// Column 10 plus 41 blanks covers the 36 characters of either prompt and the two-digit field
// behind it.
void ClearQuestionRows(ui::Toolkit& tk) {
  screen::Console& console = tk.screen.console;
  const std::string blanks(kQuestionRowClearWidth, ' ');
  console.MoveTo(kQuestionColumn, kMonthRow);
  console.Write(blanks);
  console.MoveTo(kQuestionColumn, kGraphicsRow);
  console.Write(blanks);
}

}  // namespace

MonthTextLines MonthCalendarLines(int16_t month, std::string_view block) {
  MonthTextLines lines;
  lines[0] =
      PadRight(std::string(kNameIndent, ' ') + std::string(MonthName(month)), kMonthTextWidth);
  // The weekday number is also the line index, which leaves index 0 to the month's name.
  for (int16_t weekday = 1; weekday <= 7; ++weekday) {
    std::string& line = lines[static_cast<std::size_t>(weekday)];
    line.assign(WeekdayAbbreviation(weekday));
    line.append(MonthBlockRow(block, weekday));
  }
  return lines;
}

// The gap is added before the swap and is no dot, so it stays blank. A row "#   #" becomes six
// characters, with both "#" turned into byte 219 if graphics is set.
std::string MonthCalendarStrip(std::string_view picture, int16_t row, bool graphics) {
  std::string strip(PictureRow(picture, row));
  strip.push_back(' ');
  if (graphics) {
    for (char& ch : strip) {
      if (ch == kFontDot) ch = kFullBlock;
    }
  }
  return strip;
}

std::string MonthCalendarPictureLine(const std::vector<std::string>& pictures, int16_t row,
                                     bool graphics) {
  std::string line;
  line.reserve(pictures.size() * kStripWidth);
  for (const std::string& picture : pictures)
    line.append(MonthCalendarStrip(picture, row, graphics));
  return line;
}

std::string MonthCalendarBytes(const MonthPictures& pictures, bool graphics) {
  // Allows 8 x 9 x (20 x 6 + 2) = 8784 bytes. The text needs 7824, since the ninth line of each
  // block is a bare CR LF.
  ByteSink sink(kMonthTextLines * (kPictureRows + 1) * (kMonthTextWidth * kStripWidth + 2));
  ProduceMonthCalendar(
      [&](std::size_t i) -> const std::vector<std::string>& { return pictures[i]; }, graphics,
      sink);
  return sink.Take();
}

void MonthCalendar(PrintContext& ctx) {
  ui::Toolkit& tk = ctx.tk;
  // The font is read only once printing has begun: check for it before the questions.
  if (!ui::CheckFile(tk, ui::DataFileName(tk, kBannerFontFile))) return;
  AskMonth(ctx);
  MonthCalendarSettings& settings = ctx.monthCalendar;
  const MonthTextLines lines =
      MonthCalendarLines(settings.month, ctx.calendar.Block(settings.month));
  uint8_t endKey = 0;
  input::YesNoInput(ctx.editor, kGraphicsPrompt, settings.graphics, kQuestionColumn, kGraphicsRow,
                    endKey);
  // Keeps its default when the printer is not ready or the user declines; that holds no failure,
  // so the report at the end stays silent.
  JobOutcome outcome;
  if (ui::PrinterReady(tk) && PrinterPreparation(tk, kPrepareLeporello, kPrepareLeporelloButtons)) {
    tk.windows.BiWa(true);
    PrintOutput output(tk);
    output.Describe(MonthJob(ctx.calendar.state.CurrentYear, settings.month));
    WriteMonthCalendar(tk, lines, settings.graphics != 0, output);
    // Close may wait for the print command, so it comes before BiWa(false).
    outcome = output.Close();
    tk.windows.BiWa(false);
  }
  ClearQuestionRows(tk);
  ReportPrintJob(tk, outcome);
}

}  // namespace print
