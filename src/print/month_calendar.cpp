#include "print/month_calendar.h"

#include "display/calendar_context.h"
#include "input/checked_input.h"
#include "input/line_editor.h"
#include "machine/dos_files.h"
#include "print/banner_font.h"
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
constexpr std::size_t kStripWidth = kPictureColumns + 1;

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

// Prints the text lines; a break-off ends the current printed line and stops.
void WriteMonthCalendar(ui::Toolkit& tk, const MonthTextLines& lines, bool graphics,
                        PrintOutput& output) {
  for (const std::string& line : lines) {
    std::vector<std::string> pictures;
    {
      const machine::RecordFile font(tk.pc.Files(), kBannerFontFile, kPictureBytes);
      pictures = ReadPictures(font, line);
    }
    for (int16_t row = 1; row <= kPictureRows; ++row) {
      for (const std::string& picture : pictures) {
        if (!BreakOffCheck(tk)) {
          output.Write(kLineEnd);
          return;
        }
        output.Write(MonthCalendarStrip(picture, row, graphics));
      }
      output.Write(kLineEnd);
    }
    output.Write(kLineEnd);
  }
}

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
  for (int16_t weekday = 1; weekday <= 7; ++weekday) {
    std::string& line = lines[static_cast<std::size_t>(weekday)];
    line.assign(WeekdayAbbreviation(weekday));
    line.append(MonthBlockRow(block, weekday));
  }
  return lines;
}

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
  std::string bytes;
  bytes.reserve(kMonthTextLines * (kPictureRows + 1) * (kMonthTextWidth * kStripWidth + 2));
  for (const std::vector<std::string>& linePictures : pictures) {
    for (int16_t row = 1; row <= kPictureRows; ++row) {
      bytes.append(MonthCalendarPictureLine(linePictures, row, graphics));
      bytes.append(kLineEnd);
    }
    bytes.append(kLineEnd);
  }
  return bytes;
}

void MonthCalendar(PrintContext& ctx) {
  ui::Toolkit& tk = ctx.tk;
  // The font is read only once printing has begun: check for it before the questions.
  if (!ui::CheckFile(tk, kBannerFontFile)) return;
  AskMonth(ctx);
  MonthCalendarSettings& settings = ctx.monthCalendar;
  const MonthTextLines lines =
      MonthCalendarLines(settings.month, ctx.calendar.Block(settings.month));
  uint8_t endKey = 0;
  input::YesNoInput(ctx.editor, kGraphicsPrompt, settings.graphics, kQuestionColumn, kGraphicsRow,
                    endKey);
  if (ui::PrinterReady(tk) && PrinterPreparation(tk, kPrepareLeporello, kPrepareLeporelloButtons)) {
    tk.windows.BiWa(true);
    PrintOutput output(tk.pc.Lpt1());
    WriteMonthCalendar(tk, lines, settings.graphics != 0, output);
    output.Close();
    tk.windows.BiWa(false);
  }
  ClearQuestionRows(tk);
}

}  // namespace print
