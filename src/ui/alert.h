#pragma once
// The alert box: one to three lines at the bottom of the screen with an OK button or the
// caller's buttons. Warnings start with a blinking "Achtung!" and beep.
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

void Alert(Toolkit& toolkit, bool warning, std::string_view message, std::string_view buttons,
           std::string& answer, std::string_view topic);
void Ask(Toolkit& toolkit, std::string_view message, std::string_view buttons, std::string& answer,
         std::string_view topic);
// A warning with the single OK button.
void Warn(Toolkit& toolkit, std::string_view message, std::string_view topic = {});

}  // namespace ui
