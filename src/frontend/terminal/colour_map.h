#pragma once
// How a PC attribute byte (bits 0-3 foreground, 4-6 background, 7 blink) is shown on a
// terminal. Pure functions; the terminal host turns a CellLook into curses attributes.
#include <cstdint>
#include <ostream>

namespace frontend::terminal {

enum class ColourDepth : uint8_t {
  kNone,     // no colours: shown as a monochrome adapter shows its attributes
  kBase8,    // 8 colours: bright foregrounds are the base colour in bold
  kSixteen,  // 16 foregrounds on 8 backgrounds
};

// 16 foregrounds on 8 backgrounds need 128 colour pairs.
ColourDepth ChooseColourDepth(bool hasColours, int colours, int colourPairs);

// PC colours are numbered blue = 1, red = 4; curses (ANSI) red = 1, blue = 4: bits 0 and 2
// change places. The brightness bit 3 stays.
int SwapRedBlue(int pcColour);

// Colour pair of a curses foreground (0..15, or 0..7 with kBase8) on a background (0..7).
// Light grey on black, the PC's normal attribute, is pair 0, whose colours are set with
// assume_default_colors: so 8 x 8 combinations fit into the 64 pairs of xterm and screen.
int ColourPairNumber(int foreground, int background, ColourDepth depth);
int ColourPairCount(ColourDepth depth);

struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // drawn as a blank

  friend bool operator==(const CellLook&, const CellLook&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellLook& look);

// A cell of a colour adapter. With kBase8 a bright foreground is its base colour in bold
// (the usual "bold is bright" of 8-colour terminals).
CellLook ColourCellLook(uint8_t attribute, ColourDepth depth);
// A cell of a monochrome adapter: background 0 with foreground 0 is invisible, background 7
// with foreground 0 reverse, foreground 1 underlined, anything else normal; bit 3 is
// intensity (bold), bit 7 blink.
CellLook MonochromeCellLook(uint8_t attribute);

}  // namespace frontend::terminal
