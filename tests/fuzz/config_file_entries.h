#pragma once
// Fuzz entries for the small configuration files of the current directory.
#include "fuzz/fuzz_machine.h"

namespace fuzz {

// "KALENDER.DAT" read at start-up, then the holidays prepared and the month blocks laid out
// for years inside and outside the range of the Easter rules.
void FuzzHolidayFile(Bytes data);
// "FARBE.DAT" on a colour adapter and "MONOFARB.DAT" on a monochrome one, each followed by
// the title line, an alert, the main menu bar, a framed menu and the closing screen.
void FuzzColourFile(Bytes data);
// "DRUCHECK.DAT" read by the printer check; a printer that is not ready brings up the
// prompt, which a key and ESC answer.
void FuzzPrinterCheckFile(Bytes data);

}  // namespace fuzz
