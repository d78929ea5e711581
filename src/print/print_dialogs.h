#pragma once
// The questions that all printed calendars share: the output medium, the printer
// preparation and the check for a key pressed while printing.
#include <optional>
#include <string_view>

#include "print/print_output.h"

namespace ui {
class Toolkit;
}

namespace print {

inline constexpr std::string_view kPrepareA4 = "Bitte Drucker bereitmachen (A4 quadrat)!";
inline constexpr std::string_view kPrepareA4Buttons = "          Druck     Abbruch";
inline constexpr std::string_view kPrepareLeporello =
    "Bitte Drucker bereitmachen (Leporello A4 quer)!";
inline constexpr std::string_view kPrepareLeporelloButtons = "     Druck     Abbruch";

// Asks the question with the help topic "Drucken_Ja"; true only for the answer "Druck".
bool PrinterPreparation(ui::Toolkit& tk, std::string_view text, std::string_view buttons);

// Before each unit of output: true when no key is waiting. Otherwise every waiting key is
// read and dropped and the user is asked whether to go on; true only for "Weiter".
bool BreakOffCheck(ui::Toolkit& tk);

// The overview calendar's question for printer or "KALENDER.TXT". Any answer but
// "Kalenderdatei", ESC included, means the printer, which must then be ready and prepared
// (A4); none when it is not.
std::optional<OutputMedium> ChooseOutputMedium(ui::Toolkit& tk);

}  // namespace print
