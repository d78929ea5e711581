#pragma once
// The check of the terminal type before full-screen mode: the program draws by addressing
// the cursor, so TERM must name a terminfo entry that can. Nothing of the terminal changes
// here; a refusal says in one line what TERM is and what is needed.
#include <string>

namespace frontend::terminal {

// The refusal for this TERM value (nullptr: unset), or an empty string when a terminal of
// that type can run the program. fd is the terminal the entry is set up for.
std::string TerminalTypeRefusal(const char* term, int fd);

// Throws std::runtime_error with the refusal for the environment's TERM, if there is one.
void RequireAddressableTerminal(int fd);

// A value as a message shows it: quoted, any byte outside printable ASCII as \xNN, so
// that a TERM value cannot send control sequences to the terminal.
std::string QuotedForMessage(const std::string& value);

}  // namespace frontend::terminal
