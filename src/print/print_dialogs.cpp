/*
 * Puts the shared questions to the user and turns the answers into decisions. An answer is
 * compared with the text of a button, so a label and the string it is tested against must change
 * together.
 */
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
  return ui::Ask(tk, text, buttons, "Drucken_Ja") == "Druck";
}

// The waiting keys are drained before the alert opens; otherwise keys typed ahead could answer it.
bool BreakOffCheck(ui::Toolkit& tk) {
  if (!tk.pc.KeyWaiting()) return true;
  while (tk.pc.KeyWaiting()) tk.keys.GetKey();
  return ui::Alert(tk, ui::AlertKind::kWarning, kKeyPressed, kKeyPressedButtons, "WeiterDruck") ==
         "Weiter";
}

std::optional<OutputMedium> ChooseOutputMedium(ui::Toolkit& tk) {
  const std::string answer = ui::Ask(tk, kMediumQuestion, kMediumButtons, "Ausgabe-Medium");
  // The text file needs no printer, so it returns before the checks. For the printer, readiness is
  // tested first and the user is asked to load paper only if that succeeds.
  if (answer == kTextFileAnswer) return OutputMedium::kTextFile;
  if (!ui::PrinterReady(tk)) return std::nullopt;
  if (!PrinterPreparation(tk, kPrepareA4, kPrepareA4Buttons)) return std::nullopt;
  return OutputMedium::kPrinter;
}

}  // namespace print
