#include "pdf/page_layout.h"

#include <algorithm>
#include <cmath>

#include "pdf/job_rows.h"
#include "pdf/paginator.h"

namespace pdf {

namespace {

// Rounding slack, so that a page that holds exactly n rows is not taken for n - 1.
constexpr double kSlack = 1e-9;

Layout LayoutIn(std::string_view job, std::size_t widest, const Paper& paper,
                Orientation orientation, const CellMetrics& cell) {
  Layout layout;
  layout.orientation = orientation;
  layout.area = AreaOf(paper, orientation);
  const double width = layout.area.printableWidthPt;
  const double height = layout.area.printableHeightPt;

  std::size_t columns = std::max<std::size_t>(widest, 1);
  double fontPt = std::min(kMaxFontPt, width / (static_cast<double>(columns) * cell.advanceEm));
  if (fontPt < kMinFontPt) {
    fontPt = kMinFontPt;
    columns = std::max<std::size_t>(
        static_cast<std::size_t>(width / (kMinFontPt * cell.advanceEm) + kSlack), 1);
    layout.wrapColumns = columns;
  }
  std::size_t rows =
      std::max<std::size_t>(static_cast<std::size_t>(height / (fontPt * cell.pitchEm) + kSlack), 1);
  const std::size_t longest = LongestSection(job, layout.wrapColumns);
  if (longest > rows) {
    const double onePagePt = height / (static_cast<double>(longest) * cell.pitchEm);
    if (onePagePt >= kOnePageShrink * fontPt && onePagePt >= kMinFontPt) {
      fontPt = onePagePt;
      rows = longest;
    }
  }

  layout.fontPt = fontPt;
  layout.advancePt = fontPt * cell.advanceEm;
  layout.pitchPt = fontPt * cell.pitchEm;
  layout.baselinePt = fontPt * cell.baselineEm;
  layout.leftPt = kMarginPt + (width - static_cast<double>(columns) * layout.advancePt) / 2;
  layout.topPt = kMarginPt;
  layout.rowsPerPage = rows;
  layout.pages = CountPages(job, layout.wrapColumns, rows, kMaxPages + 1);
  return layout;
}

bool Better(const Layout& a, const Layout& b) {
  if (a.pages != b.pages) return a.pages < b.pages;
  return a.fontPt > b.fontPt * (1 + kSlack);
}

}  // namespace

Layout ChooseLayout(std::string_view job, const Paper& paper,
                    std::optional<Orientation> orientation, const CellMetrics& cell) {
  const std::size_t widest = WidestLine(job);
  if (orientation) return LayoutIn(job, widest, paper, *orientation, cell);
  const Layout portrait = LayoutIn(job, widest, paper, Orientation::kPortrait, cell);
  const Layout landscape = LayoutIn(job, widest, paper, Orientation::kLandscape, cell);
  return Better(landscape, portrait) ? landscape : portrait;
}

}  // namespace pdf
