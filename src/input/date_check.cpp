#include "input/date_check.h"

#include <string>

#include "calendar/date_check.h"
#include "text/string_helpers.h"
#include "ui/alert.h"

namespace input {

namespace {

void ShowMaskAlert(ui::Toolkit& tk, std::string_view mask) {
  ui::Warn(tk, "***  A C H T U N G !  Falsche Eingabe! ***@/// Maske:" + std::string(mask) +
                   " ///@/// Nur Ziffern erlaubt!  ///");
}

}  // namespace

bool CheckDigitMask(ui::Toolkit& tk, std::string_view mask, std::string_view text) {
  if (text::FitsDigitMask(mask, text)) return true;
  ShowMaskAlert(tk, mask);
  return false;
}

bool CheckDateText(ui::Toolkit& tk, std::string_view text) {
  switch (calendar::FindDateFault(text)) {
    case calendar::DateFault::kNone:
      return true;
    case calendar::DateFault::kShape:
      ShowMaskAlert(tk, calendar::kDateMask);
      ui::Warn(tk, "*** Mach keinen Mist, das gibt`s nicht! ***");
      return false;
    case calendar::DateFault::kMonth:
      ui::Warn(tk, "*** Denk doch mal nach, M e n s c h! ***");
      return false;
    case calendar::DateFault::kDay:
      ui::Warn(tk, "*** Tut mir leid, das kann nicht sein! ***");
      return false;
  }
  return false;
}

}  // namespace input
