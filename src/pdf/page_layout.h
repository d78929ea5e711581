#pragma once
// The page layout of a job: orientation, font size, where the character grid lies and how
// many rows a page holds.
//
// The font size makes the job's widest line fill the printable width, up to 12 pt; rows
// follow at the font's cell pitch, as many to a page as fit. A job that would fit on one
// page with a font at most 15% smaller is set that much smaller on one page (a desk
// calendar pass, 115 columns by 100 rows, needs 13% on A4). The font is never below 4 pt;
// lines wider than the page at 4 pt are cut into pieces as wide as the page. The grid is
// centred across the page and starts at the top margin.
//
// Unless the orientation is given, the one that needs fewer pages is taken; of two that
// need as many, the one with the larger font; portrait when that is the same too. (The
// month calendar, 120 by 72, has a larger font across an A4 sheet, but needs two pages
// there instead of one upright.)
#include <cstddef>
#include <optional>
#include <string_view>

#include "pdf/cell_metrics.h"
#include "pdf/paper.h"

namespace pdf {

inline constexpr double kMaxFontPt = 12;
inline constexpr double kMinFontPt = 4;
inline constexpr double kOnePageShrink = 0.85;
// The most pages a job may make, far above any calendar: a larger job is refused before
// any of it is written, so that neither the time nor the PDF grows without bound.
inline constexpr std::size_t kMaxPages = 10'000;
inline constexpr const char* kMaxPagesText = "10,000";

struct Layout {
  Orientation orientation = Orientation::kPortrait;
  PageArea area;
  double fontPt = kMaxFontPt;
  double advancePt = 0;         // column to column
  double pitchPt = 0;           // row to row
  double leftPt = 0;            // the left edge of column 0
  double topPt = 0;             // the top of row 0
  double baselinePt = 0;        // from the top of a row to its baseline
  std::size_t wrapColumns = 0;  // 0: no line is cut
  std::size_t rowsPerPage = 1;
  std::size_t pages = 1;  // counted up to kMaxPages + 1 only
};

Layout ChooseLayout(std::string_view job, const Paper& paper,
                    std::optional<Orientation> orientation, const CellMetrics& cell);

}  // namespace pdf
