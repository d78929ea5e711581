#pragma once
// The date entry check: a typed date DD.MM.YYYY. Every fault is reported in the alert box;
// the caller only gets yes or no. (A text against a digit mask: MaskCheck, checked_input.h.)
#include <string_view>

namespace ui {
class Toolkit;
}

namespace input {

// A text longer than ten characters is cut to ten. A shape fault is reported twice: the mask
// alert, then a second alert of its own.
bool CheckDateText(ui::Toolkit& toolkit, std::string_view text);

}  // namespace input
