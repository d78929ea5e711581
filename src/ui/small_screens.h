#pragma once
// The fixed screens drawn with the toolkit's colours.
#include <string_view>

namespace ui {

class Toolkit;

void PressEnter(Toolkit& toolkit);
void ShowTitle(Toolkit& toolkit, std::string_view text);
void ClearWorkArea(Toolkit& toolkit);
void SetNormalColours(Toolkit& toolkit);
void ClosingScreen(Toolkit& toolkit);

}  // namespace ui
