#pragma once
// The date entry check: a typed date DD.MM.YYYY or a text against a digit mask. Every fault
// is reported in the alert box; the caller only gets yes or no.
#include <string_view>

namespace ui {
class Toolkit;
}

namespace input {

// "X" stands for a digit, every other mask character for itself. Only as many positions as
// the text has are examined.
bool CheckDigitMask(ui::Toolkit& toolkit, std::string_view mask, std::string_view text);
// A text longer than ten characters is cut to ten. A shape fault is reported twice: the mask
// alert, then a second alert of its own.
bool CheckDateText(ui::Toolkit& toolkit, std::string_view text);

}  // namespace input
