/*
 * Translates PC attribute bytes into the colour pair and text styles that a terminal shows. On a
 * colour terminal ColourCellLook reorders the colour bits, turns bright foregrounds into bold
 * where only 8 exist, and numbers the pair. The pairs must have been defined with the same
 * ColourPairNumber and depth, or cells show the wrong colours. MonochromeCellLook uses styles
 * alone and leaves the pair at 0.
 */
#include "frontend/terminal/colour_map.h"

#include "machine/attribute.h"

namespace frontend::terminal {

namespace {
constexpr int kNormalForeground = 7;     // light grey, with black the pair 0
constexpr uint8_t kIntensityBit = 0x08;  // bit 3 of the foreground: the bright colours
}  // namespace

ColourDepth ChooseColourDepth(bool hasColours, int colours, int colourPairs) {
  if (!hasColours || colours < 8 || colourPairs < 64) return ColourDepth::kNone;
  if (colours >= 16 && colourPairs >= 128) return ColourDepth::kSixteen;
  return ColourDepth::kBase8;
}

int SwapRedBlue(int pcColour) {
  return (pcColour & 0x0A) | ((pcColour & 0x01) << 2) | ((pcColour & 0x04) >> 2);
}

int ColourPairNumber(int foreground, int background, ColourDepth depth) {
  const int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
  // The exclusive or moves foreground 7 to 0 and gives no two the same number: on background 0,
  // foreground 7 gives pair 0 and foreground 0 gives pair 7.
  return background * foregrounds + (foreground ^ kNormalForeground);
}

int ColourPairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kSixteen:
      return 128;
    case ColourDepth::kBase8:
      return 64;
    case ColourDepth::kNone:
      break;
  }
  return 0;
}

CellLook ColourCellLook(uint8_t attribute, ColourDepth depth) {
  CellLook look;
  int foreground = SwapRedBlue(attribute & machine::kForegroundBits);
  const int background =
      SwapRedBlue((attribute & machine::kBackgroundBits) >> machine::kBackgroundShift);
  // 1Eh, yellow on blue, has foreground 11 and background 4 once swapped: pair 76 with 16
  // foregrounds, or foreground 3 in bold and pair 36 with 8.
  if (depth == ColourDepth::kBase8 && foreground >= 8) {
    foreground -= 8;
    look.bold = true;
  }
  look.pair = ColourPairNumber(foreground, background, depth);
  look.blink = (attribute & machine::kBlinkBit) != 0;
  return look;
}

CellLook MonochromeCellLook(uint8_t attribute) {
  CellLook look;
  // Bit 3 is taken out before the comparisons, so 08h is invisible like 00h, and 09h is underlined
  // and bold.
  const int foreground = attribute & machine::kForegroundBits & ~kIntensityBit;
  const int background = (attribute & machine::kBackgroundBits) >> machine::kBackgroundShift;
  look.blink = (attribute & machine::kBlinkBit) != 0;
  look.bold = (attribute & kIntensityBit) != 0;
  if (foreground == 0 && background == 0) {
    return CellLook{.invisible = true};
  } else if (foreground == 0 && background == 7) {
    look.reverse = true;
  } else if (foreground == 1) {
    look.underline = true;
  }
  return look;
}

std::ostream& operator<<(std::ostream& out, const CellLook& look) {
  out << "{pair " << look.pair;
  if (look.bold) out << " bold";
  if (look.blink) out << " blink";
  if (look.reverse) out << " reverse";
  if (look.underline) out << " underline";
  if (look.invisible) out << " invisible";
  return out << "}";
}

}  // namespace frontend::terminal
