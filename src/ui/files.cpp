/*
 * Finds files and their date stamps, and holds the user at a prompt until the printer answers or
 * ESC is pressed. PrinterReady lets DRUCHECK.DAT replace the values in tk.printerCheck, asks the
 * printer once, and opens the prompt window only when that first answer is negative. Names are
 * joined to ProgramDir without a separator, so ToolkitStartup must have set it, with its trailing
 * backslash, before DataFileName or ProgramStamp is called.
 */
#include "ui/files.h"

#include <string>

#include "machine/attribute.h"
#include "os/number_lines.h"
#include "ui/alert.h"
#include "ui/toolkit.h"

namespace ui {

namespace {

constexpr char kPromptHeading[] = " ***  A c h t u n g !  ***";
constexpr char kPromptText[] = "Sie sollten,bevor Sie weitermachen,den Drucker einschalten oder ";
constexpr char kPromptEsc[] = "ESC";
constexpr char kPromptEnd[] = " druecken!";
constexpr int kPromptPollMs = 100;
constexpr int kReadyPauseMs = 1000;

// Without the file the values stay as they are; the built-in ones are interrupt 23 (17h), function
// 2, port 0 and status 144 (90h).
void ReadPrinterCheckFile(Toolkit& tk) {
  if (!FileExists(tk, "DRUCHECK.DAT")) return;
  // Lines 1 to 4 hold the four values, a missing or empty last line 0; later lines are
  // never read.
  os::NumberLines file(tk.pc.Files(), "DRUCHECK.DAT");
  for (uint8_t& value : tk.printerCheck.values) {
    // Keeps the low byte, so 279 is taken as 23.
    value = static_cast<uint8_t>(file.Next().value_or(0) & 0xFF);
  }
}

bool QueryPrinter(Toolkit& tk) {
  machine::Registers regs;
  regs.set_ah(tk.printerCheck.Function());
  regs.dx = tk.printerCheck.Port();
  tk.pc.Interrupt(tk.printerCheck.Interrupt(), regs);
  // The whole status byte must match: 144 with one more bit set, such as 176 for paper out, counts
  // as not ready.
  return regs.ah() == tk.printerCheck.ReadyStatus();
}

// Leaves the window open; PrinterReady takes it off with Zap.
void ShowPrinterPrompt(Toolkit& tk) {
  const ColourSet& c = tk.colours;
  tk.windows.Make({{2, 23, 79, 24},
                   c.Pair(ColourPair::kWarningText),
                   screen::kSingleFrame,
                   c.Pair(ColourPair::kWarningFrame)});
  tk.windows.Disp(tk.windows.MaxMakedWin());
  screen::Console& console = tk.screen.console;
  const uint8_t normal = console.TextAttribute();
  console.SetTextAttribute(machine::WithBlink(normal));
  console.Write(kPromptHeading);
  console.Write("\r\n");
  console.SetTextAttribute(static_cast<uint8_t>(normal & ~machine::kBlinkBit));
  console.Write(kPromptText);
  const uint8_t saved = console.TextAttribute();
  // The pair's foreground or-ed with its background, not made into an attribute: a quirk
  // kept on purpose; with both built-in sets it gives 15, white on black.
  const ColourPair esc = ColourPair::kWarningButton;
  console.SetTextAttribute(static_cast<uint8_t>(c.Foreground(esc) | c.Background(esc)));
  console.Write(kPromptEsc);
  console.SetTextAttribute(saved);
  console.Write(kPromptEnd);
  tk.keys.Beep();
}

}  // namespace

bool FileExists(Toolkit& tk, std::string_view name) {
  return tk.pc.Files().Exists(name);
}

bool CheckFile(Toolkit& tk, std::string_view name) {
  const bool exists = FileExists(tk, name);
  if (!exists) Warn(tk, "*** nicht gefunden Datei:" + std::string(name));
  return exists;
}

std::string DataFileName(Toolkit& tk, std::string_view name) {
  std::string inProgramDir = tk.ProgramDir + std::string(name);
  if (!FileExists(tk, name) && FileExists(tk, inProgramDir)) return inProgramDir;
  return std::string(name);
}

bool PrinterReady(Toolkit& tk) {
  ReadPrinterCheckFile(tk);
  bool ready = QueryPrinter(tk);
  if (ready) return true;
  ShowPrinterPrompt(tk);
  uint8_t lastKey = 0;
  while (!ready && lastKey != 27) {
    ready = QueryPrinter(tk);
    // ready alone decides the result, so ESC typed in the round in which the printer answers still
    // returns true. Once ready, the wait is 0 and the loop ends without a further delay.
    if (tk.pc.KeyWaiting(ready ? 0 : kPromptPollMs)) lastKey = tk.keys.GetKey().code;
  }
  tk.windows.Zap();
  if (ready) {
    tk.windows.BiWa(true);
    tk.pc.Pause(kReadyPauseMs);
    tk.windows.BiWa(false);
  }
  return ready;
}

std::string ProgramStamp(Toolkit& tk, std::string_view fileName) {
  const auto stamp = tk.pc.Files().Stamp(tk.ProgramDir + std::string(fileName));
  if (!stamp) {
    Warn(tk, "Programm nicht im aktuellen Pfad!");
    // EndProgram throws and does not return, so stamp holds a value below.
    tk.EndProgram();
  }
  // The minute alone is padded: hour 9 and minute 7 give "9:07".
  const std::string minute = (stamp->minute < 10 ? "0" : "") + std::to_string(stamp->minute);
  return std::to_string(stamp->day) + "." + std::to_string(stamp->month) + "." +
         std::to_string(stamp->year) + " " + std::to_string(stamp->hour) + ":" + minute;
}

}  // namespace ui
