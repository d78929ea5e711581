/*
 * Turns the fault found by calendar::FindDateFault into alert boxes and a plain yes or no. A valid
 * text passes silently; a shape, month or day fault shows its own message and gives false, so a
 * caller can simply ask again.
 */
#include "input/date_check.h"

#include <string>

#include "calendar/date_check.h"
#include "ui/alert.h"

namespace input {

namespace {

// The alert of a date that does not fit its mask, which it names.
void ShowMaskAlert(ui::Toolkit& tk) {
  ui::Warn(tk, "***  A C H T U N G !  Falsche Eingabe! ***@/// Maske:" +
                   std::string(calendar::kDateMask) + " ///@/// Nur Ziffern erlaubt!  ///");
}

}  // namespace

bool CheckDateText(ui::Toolkit& tk, std::string_view text) {
  switch (calendar::FindDateFault(text)) {
    case calendar::DateFault::kNone:
      return true;
    case calendar::DateFault::kShape:
      ShowMaskAlert(tk);
      ui::Warn(tk, "*** Mach keinen Mist, das gibt`s nicht! ***");
      return false;
    case calendar::DateFault::kMonth:
      ui::Warn(tk, "*** Denk doch mal nach, M e n s c h! ***");
      return false;
    case calendar::DateFault::kDay:
      ui::Warn(tk, "*** Tut mir leid, das kann nicht sein! ***");
      return false;
  }
  // Reached only by a value that no case names; it counts as a fault, without an alert.
  return false;
}

}  // namespace input
