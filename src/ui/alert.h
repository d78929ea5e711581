#pragma once
// The alert box: one to three lines at the bottom of the screen with an OK button or the
// caller's buttons. Warnings start with a blinking "Achtung!" and beep.
#include <string>
#include <string_view>

namespace ui {

class Toolkit;

enum class AlertKind {
  kQuestion,  // in the menu colours
  kWarning,   // in the warning colours, "Achtung!" in front, with a beep
};

// Returns the chosen button's text: empty after ESC, and always empty without buttons (the
// single OK button then only closes the box). An empty topic keeps the current HelpTopic.
std::string Alert(Toolkit& toolkit, AlertKind kind, std::string_view message,
                  std::string_view buttons, std::string_view topic);
// A question.
std::string Ask(Toolkit& toolkit, std::string_view message, std::string_view buttons,
                std::string_view topic);
// A warning with the single OK button.
void Warn(Toolkit& toolkit, std::string_view message, std::string_view topic = {});

}  // namespace ui
