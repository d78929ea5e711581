#pragma once
// The page layout of a job: orientation, font size, where the character grid lies and how
// many rows a page holds.
//
// The font size makes the job's widest line fill the printable width, up to 12 pt; rows
// follow at the font's cell pitch, as many to a page as fit. The font is never below 4 pt;
// lines wider than the page at 4 pt are cut into pieces as wide as the page. The grid is
// centred across the page and starts at the top margin. How far the font shrinks below
// the width's size to need fewer pages depends on what the job is:
//
// - A job of a known kind is set in the largest font that gives the fewest pages the kind
//   allows: the year overview, the month calendar and each pass of the desk calendar
//   shrink as far as it takes to fit one page; the appointment calendar, which is written
//   in, keeps its rows at least 4.2 mm apart (a printer's 6 lines per inch), which on A4
//   puts one band of four months on each page across the sheet. Unless the orientation is
//   given, the one whose rows reach that pitch is taken, then the one with fewer pages,
//   then the larger font; when all is even, the kind's own (across the sheet for the
//   month calendar, which asks for landscape fanfold paper; upright for the others).
// - A job of no known kind keeps to one rule: a job that would fit on one page with a font
//   at most 15% smaller is set that much smaller on one page. Unless the orientation is
//   given, the one that needs fewer pages is taken; of two that need as many, the one
//   with the larger font; portrait when that is the same too.
#include <cstddef>
#include <optional>
#include <string_view>

#include "pdf/cell_metrics.h"
#include "pdf/job_kind.h"
#include "pdf/paper.h"

namespace pdf {

inline constexpr double kMaxFontPt = 12;
inline constexpr double kMinFontPt = 4;
inline constexpr double kOnePageShrink = 0.85;
// The least row pitch of the appointment calendar: 4.2 mm.
inline constexpr double kWritingPitchPt = 4.2 * kPointsPerMm;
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

// kind: none for a job of no known kind.
Layout ChooseLayout(std::string_view job, const Paper& paper,
                    std::optional<Orientation> orientation, const CellMetrics& cell,
                    std::optional<JobKind> kind);

}  // namespace pdf
