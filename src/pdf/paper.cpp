/*
 * Looks paper sizes up in a fixed table of upright sheets and works out the page and its printable
 * area for either orientation.
 */
#include "pdf/paper.h"

#include <array>

namespace pdf {

namespace {

// ISO 216 sizes in millimetres, the North American ones in inches.
constexpr std::array<Paper, 4> kPapers = {{
    {"a4", 210 * kPointsPerMm, 297 * kPointsPerMm},
    {"a3", 297 * kPointsPerMm, 420 * kPointsPerMm},
    {"letter", 8.5 * 72, 11 * 72},
    {"legal", 8.5 * 72, 14 * 72},
}};

}  // namespace

// The match is exact: "A4" finds nothing.
std::optional<Paper> PaperByName(std::string_view name) {
  for (const Paper& paper : kPapers) {
    if (paper.name == name) return paper;
  }
  return std::nullopt;
}

// Written out by hand, so it has to change together with kPapers.
std::string_view PaperNames() {
  return "a4, a3, letter, legal";
}

// A4 across the sheet is 297 by 210 mm, of which 277 by 190 mm are printable.
PageArea AreaOf(const Paper& paper, Orientation orientation) {
  PageArea area;
  const bool portrait = orientation == Orientation::kPortrait;
  area.widthPt = portrait ? paper.widthPt : paper.heightPt;
  area.heightPt = portrait ? paper.heightPt : paper.widthPt;
  area.printableWidthPt = area.widthPt - 2 * kMarginPt;
  area.printableHeightPt = area.heightPt - 2 * kMarginPt;
  return area;
}

}  // namespace pdf
