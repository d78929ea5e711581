#pragma once
// The print menu: the four printed calendars of the current year and the choice of
// another year. Called from the main menu's "Druck".
#include "print/print_context.h"

namespace print {

// Returns when the user leaves the menu with ESC.
void PrintMenu(PrintContext& ctx);

}  // namespace print
