/*
 * Draws the title, the ENTER prompt and the closing banner, and clears the area between. The title
 * takes rows 1 to 3, the work area rows 4 to 25, and the prompt overwrites row 25. PressEnter and
 * ShowTitle leave the console in the normal pair, so later output needs no reset; ClosingScreen
 * ends in grey on black and takes down all windows, so it belongs at the end of a run.
 */
#include "ui/small_screens.h"

#include <string>

#include "ui/toolkit.h"

namespace ui {

namespace {
constexpr char kPressEnterText[] = "weiter mit (ENTER) ";
constexpr char kClosingText[] = "  E   N   T   E  ";
constexpr uint8_t kDoubleHorizontal = 0xCD;

void SetColours(Toolkit& tk, ColourPair pair) {
  screen::Console& console = tk.screen.console;
  console.SetForeground(tk.colours.Foreground(pair));
  console.SetBackground(tk.colours.Background(pair));
}
}  // namespace

void SetNormalColours(Toolkit& tk) {
  SetColours(tk, ColourPair::kNormal);
}

void PressEnter(Toolkit& tk) {
  screen::Console& console = tk.screen.console;
  console.MoveTo(1, 25);
  SetColours(tk, ColourPair::kMenuText);
  console.Write(kPressEnterText);
  console.ClearToLineEnd();
  // The key is not looked at, so any key but F1, which opens the help, goes on.
  tk.keys.GetKey();
  SetColours(tk, ColourPair::kNormal);
  // Back to column 1, so that the prompt is erased in the normal colours.
  console.Write('\r');
  console.ClearToLineEnd();
}

void ShowTitle(Toolkit& tk, std::string_view text) {
  const ColourSet& c = tk.colours;
  const Colours title = c.Pair(ColourPair::kTitleText);
  const Colours frame = c.Pair(ColourPair::kTitleFrame);
  SetColours(tk, ColourPair::kTitleText);
  // Centres the text: 20 characters start at (80 - 20) / 2 + 1 = 31 and end at 50. More than 78
  // would reach the frame's columns.
  const auto column = static_cast<int16_t>((80 - static_cast<int>(text.size())) / 2 + 1);
  screen::TextOutput& output = tk.screen.text;
  // Blanks row 2 first, so that a longer earlier title leaves no rest beside a shorter one.
  output.ScrollRect(2, 2, 79, 2, 1, title.foreground, title.background, true);
  output.WriteCells(column, 2, text, static_cast<int16_t>(text.size()), title.foreground,
                    title.background, 0);
  output.DrawFrame(1, 1, 80, 3, screen::kDoubleFrame, frame.foreground, frame.background);
  SetColours(tk, ColourPair::kNormal);
}

void ClearWorkArea(Toolkit& tk) {
  const Colours normal = tk.colours.Pair(ColourPair::kNormal);
  // Clears all 22 rows from 4 to 25 and spares the title.
  tk.screen.text.ScrollRect(1, 4, 80, 25, 22, normal.foreground, normal.background, true);
}

void ClosingScreen(Toolkit& tk) {
  while (tk.windows.MaxMakedWin() > 0) tk.windows.Zap();
  screen::Console& console = tk.screen.console;
  screen::Video& video = tk.screen.video;
  // The banner's positions are those of the full screen, so the console window must span it first.
  console.SetWindow(1, 1, 80, 25);
  console.GreyOnBlack();
  console.ClearWindow();
  video.SetCursorHidden(true);
  // As wide as the 17 characters of kClosingText, so rules and text all fill columns 32 to 48.
  const std::string rule(17, static_cast<char>(kDoubleHorizontal));
  SetColours(tk, ColourPair::kClosingRules);
  console.MoveTo(32, 11);
  console.Write(rule);
  SetColours(tk, ColourPair::kClosingText);
  console.MoveTo(32, 12);
  console.Write(kClosingText);
  SetColours(tk, ColourPair::kClosingRules);
  console.MoveTo(32, 13);
  console.Write(rule);
  console.MoveTo(1, 1);
  SetNormalColours(tk);
  video.SetCursorHidden(false);
  console.GreyOnBlack();
  console.ClearWindow();
}

}  // namespace ui
