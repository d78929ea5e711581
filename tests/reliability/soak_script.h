#pragma once
// Seeded random key scripts for long runs of the whole program: a random phase that mixes
// the keys of every dialog, and a closing run that leaves any dialog and ends the program.
#include <cstdint>
#include <random>
#include <string>

namespace reliability {

// A random phase of `keys` key presses in key notation, weighted so that most keys land in
// menus and dialogs: hot letters, Enter, ESC, arrows, F1, "?", PgUp/PgDn, digits, letters,
// blanks, control and editing keys, now and then a letter outside ASCII, an unknown
// extended key, a printer switched on or off, or a key pressed during printing.
std::string RandomKeys(std::mt19937& rng, int keys);

// Keys that end the program from any state it can be in: ESC leaves menus, alerts, the
// help and the printer prompt; Ctrl-Y, a digit and Enter leave a month field; four
// digits and Enter a year field; Enter a banner line; "a" answers Abbruch. The rounds
// alternate between three and four ESC so that a field whose ESC brings up an alert is
// met once in each parity. Ends with a long run of ESC.
std::string ClosingKeys();

}  // namespace reliability
