#pragma once
// Checking a typed date DD.MM.YYYY: its shape against a mask, then month and day. Every
// fault is reported in the alert box; the caller only gets yes or no.
#include <string_view>

namespace ui {
class Toolkit;
}

namespace calendar {

// "X" stands for a digit, every other mask character for itself. Only as many positions as
// the text has are examined.
bool CheckDigitMask(ui::Toolkit& toolkit, std::string_view mask, std::string_view text);
bool CheckDateText(ui::Toolkit& toolkit, std::string_view text);

}  // namespace calendar
