#include "ui/small_screens.h"

#include <string>

#include "ui/toolkit.h"

namespace ui {

namespace {
constexpr char kPressEnterText[] = "weiter mit (ENTER) ";
constexpr char kClosingText[] = "  E   N   T   E  ";
constexpr uint8_t kDoubleHorizontal = 0xCD;

void SetColours(Toolkit& tk, int foregroundEntry) {
  tk.screen.console.SetForeground(tk.colours[foregroundEntry]);
  tk.screen.console.SetBackground(tk.colours[foregroundEntry + 1]);
}
}  // namespace

void SetNormalColours(Toolkit& tk) {
  SetColours(tk, 1);
}

void PressEnter(Toolkit& tk) {
  screen::Console& console = tk.screen.console;
  console.MoveTo(1, 25);
  SetColours(tk, 13);
  console.Write(kPressEnterText);
  console.ClearToLineEnd();
  tk.keys.GetKey();
  SetColours(tk, 1);
  console.Write('\r');
  console.ClearToLineEnd();
}

void ShowTitle(Toolkit& tk, std::string_view text) {
  const ColourSet& c = tk.colours;
  SetColours(tk, 21);
  const auto column = static_cast<int16_t>((80 - static_cast<int>(text.size())) / 2 + 1);
  tk.screen.text.ScrollRect(2, 2, 79, 2, 1, c.Get(21), c.Get(22), true);
  tk.screen.text.WriteCells(column, 2, text, static_cast<int16_t>(text.size()), c.Get(21),
                            c.Get(22), 0);
  tk.screen.text.DrawFrame(1, 1, 80, 3, 15, c.Get(23), c.Get(24));
  SetColours(tk, 1);
}

void ClearWorkArea(Toolkit& tk) {
  tk.screen.text.ScrollRect(1, 4, 80, 25, 22, tk.colours.Get(1), tk.colours.Get(2), true);
}

void ClosingScreen(Toolkit& tk) {
  while (tk.windows.MaxMakedWin() > 0) tk.windows.Zap();
  screen::Screen& s = tk.screen;
  s.console.SetWindow(1, 1, 80, 25);
  s.video.GreyOnBlack();
  s.console.ClearWindow();
  s.video.SetCursorHidden(true);
  const std::string rule(17, static_cast<char>(kDoubleHorizontal));
  SetColours(tk, 27);
  s.console.MoveTo(32, 11);
  s.console.Write(rule);
  SetColours(tk, 25);
  s.console.MoveTo(32, 12);
  s.console.Write(kClosingText);
  SetColours(tk, 27);
  s.console.MoveTo(32, 13);
  s.console.Write(rule);
  s.console.MoveTo(1, 1);
  SetNormalColours(tk);
  s.video.SetCursorHidden(false);
  s.video.GreyOnBlack();
  s.console.ClearWindow();
}

}  // namespace ui
