#include "print/print_dialogs.h"

#include <string>

#include "ui/alert.h"
#include "ui/files.h"
#include "ui/toolkit.h"

namespace print {

namespace {
constexpr std::string_view kMediumQuestion =
    "M\x94"
    "chten Sie die Ausgabe auf Drucker oder Datei 'KALENDER.TXT'?";
constexpr std::string_view kMediumButtons = "         Drucker       Kalenderdatei";
constexpr std::string_view kTextFileAnswer = "Kalenderdatei";
constexpr std::string_view kKeyPressed =
    "Sie haben eine Taste gedr\x81"
    "ckt!";
constexpr std::string_view kKeyPressedButtons = "     Weiter     Abbruch";
}  // namespace

bool PrinterPreparation(ui::Toolkit& tk, std::string_view text, std::string_view buttons) {
  std::string answer;
  ui::Ask(tk, text, buttons, answer, "Drucken_Ja");
  return answer == "Druck";
}

bool BreakOffCheck(ui::Toolkit& tk) {
  if (!tk.pc.KeyWaiting()) return true;
  while (tk.pc.KeyWaiting()) tk.keys.GetKey();
  std::string answer;
  ui::Alert(tk, true, kKeyPressed, kKeyPressedButtons, answer, "WeiterDruck");
  return answer == "Weiter";
}

std::optional<OutputMedium> ChooseOutputMedium(ui::Toolkit& tk) {
  std::string answer;
  ui::Ask(tk, kMediumQuestion, kMediumButtons, answer, "Ausgabe-Medium");
  if (answer == kTextFileAnswer) return OutputMedium::kTextFile;
  if (!ui::PrinterReady(tk)) return std::nullopt;
  if (!PrinterPreparation(tk, kPrepareA4, kPrepareA4Buttons)) return std::nullopt;
  return OutputMedium::kPrinter;
}

}  // namespace print
