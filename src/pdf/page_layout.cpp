#include "pdf/page_layout.h"

#include <algorithm>
#include <cmath>

#include "pdf/job_rows.h"
#include "pdf/paginator.h"

namespace pdf {

namespace {

// Rounding slack, so that a page that holds exactly n rows is not taken for n - 1.
constexpr double kSlack = 1e-9;

// How far a kind's job may shrink, and its orientation when all else is even.
struct SheetRule {
  double minPitchPt = 0;  // rows at least this far apart, where the width allows
  Orientation even = Orientation::kPortrait;
};

SheetRule RuleOf(JobKind kind) {
  switch (kind) {
    case JobKind::kMonth:
      return {.even = Orientation::kLandscape};
    case JobKind::kAppointment:
      return {.minPitchPt = kWritingPitchPt, .even = Orientation::kLandscape};
    case JobKind::kOverview:
    case JobKind::kDesk:
      break;
  }
  return {};
}

// The font at which the widest line fills the width (at most kMaxFontPt), and the columns
// of the grid; below kMinFontPt lines are cut to the width at that size.
struct WidthFit {
  double fontPt = kMaxFontPt;
  std::size_t columns = 1;
  std::size_t wrapColumns = 0;
};

WidthFit FitWidth(std::size_t widest, double width, const CellMetrics& cell) {
  WidthFit fit;
  fit.columns = std::max<std::size_t>(widest, 1);
  fit.fontPt = std::min(kMaxFontPt, width / (static_cast<double>(fit.columns) * cell.advanceEm));
  if (fit.fontPt < kMinFontPt) {
    fit.fontPt = kMinFontPt;
    fit.columns = std::max<std::size_t>(
        static_cast<std::size_t>(width / (kMinFontPt * cell.advanceEm) + kSlack), 1);
    fit.wrapColumns = fit.columns;
  }
  return fit;
}

std::size_t RowsAt(double fontPt, double height, const CellMetrics& cell) {
  return std::max<std::size_t>(static_cast<std::size_t>(height / (fontPt * cell.pitchEm) + kSlack),
                               1);
}

Layout Finish(std::string_view job, const PageArea& area, Orientation orientation,
              const CellMetrics& cell, const WidthFit& fit, double fontPt, std::size_t rows) {
  Layout layout;
  layout.orientation = orientation;
  layout.area = area;
  layout.fontPt = fontPt;
  layout.advancePt = fontPt * cell.advanceEm;
  layout.pitchPt = fontPt * cell.pitchEm;
  layout.baselinePt = fontPt * cell.baselineEm;
  layout.wrapColumns = fit.wrapColumns;
  layout.leftPt =
      kMarginPt + (area.printableWidthPt - static_cast<double>(fit.columns) * layout.advancePt) / 2;
  layout.topPt = kMarginPt;
  layout.rowsPerPage = rows;
  layout.pages = CountPages(job, layout.wrapColumns, rows, kMaxPages + 1);
  return layout;
}

// A job of no known kind: shrunk by at most 15%, and only to fit one page.
Layout PlainLayout(std::string_view job, std::size_t widest, const Paper& paper,
                   Orientation orientation, const CellMetrics& cell) {
  const PageArea area = AreaOf(paper, orientation);
  const double height = area.printableHeightPt;
  const WidthFit fit = FitWidth(widest, area.printableWidthPt, cell);
  double fontPt = fit.fontPt;
  std::size_t rows = RowsAt(fontPt, height, cell);
  const std::size_t longest = LongestSection(job, fit.wrapColumns);
  if (longest > rows) {
    const double onePagePt = height / (static_cast<double>(longest) * cell.pitchEm);
    if (onePagePt >= kOnePageShrink * fontPt && onePagePt >= kMinFontPt) {
      fontPt = onePagePt;
      rows = longest;
    }
  }
  return Finish(job, area, orientation, cell, fit, fontPt, rows);
}

// A job of a known kind: the fewest pages down to the kind's smallest font, in the largest
// font that still gives them. More rows to a page give no more pages (breaks at empty lines
// aside), so the rows are found by halving between those of the width's font and of the
// smallest.
Layout SheetLayout(std::string_view job, std::size_t widest, const Paper& paper,
                   Orientation orientation, const CellMetrics& cell, const SheetRule& rule) {
  const PageArea area = AreaOf(paper, orientation);
  const double height = area.printableHeightPt;
  const WidthFit fit = FitWidth(widest, area.printableWidthPt, cell);
  const double smallestPt =
      std::min(fit.fontPt, std::max(kMinFontPt, rule.minPitchPt / cell.pitchEm));
  std::size_t low = RowsAt(fit.fontPt, height, cell);
  std::size_t high = std::max(low, RowsAt(smallestPt, height, cell));
  const std::size_t fewest = CountPages(job, fit.wrapColumns, high, kMaxPages + 1);
  while (low < high) {
    const std::size_t rows = low + (high - low) / 2;
    if (CountPages(job, fit.wrapColumns, rows, fewest + 1) <= fewest) {
      high = rows;
    } else {
      low = rows + 1;
    }
  }
  const double fontPt = std::min(fit.fontPt, height / (static_cast<double>(high) * cell.pitchEm));
  return Finish(job, area, orientation, cell, fit, fontPt, high);
}

bool PlainBetter(const Layout& a, const Layout& b) {
  if (a.pages != b.pages) return a.pages < b.pages;
  return a.fontPt > b.fontPt * (1 + kSlack);
}

bool SheetBetter(const Layout& a, const Layout& b, const SheetRule& rule) {
  const bool aWritable = a.pitchPt >= rule.minPitchPt * (1 - kSlack);
  const bool bWritable = b.pitchPt >= rule.minPitchPt * (1 - kSlack);
  if (aWritable != bWritable) return aWritable;
  if (a.pages != b.pages) return a.pages < b.pages;
  if (std::abs(a.fontPt - b.fontPt) > kSlack * b.fontPt) return a.fontPt > b.fontPt;
  return a.orientation == rule.even;
}

}  // namespace

Layout ChooseLayout(std::string_view job, const Paper& paper,
                    std::optional<Orientation> orientation, const CellMetrics& cell,
                    std::optional<JobKind> kind) {
  const std::size_t widest = WidestLine(job);
  const auto layoutIn = [&](Orientation o) {
    return kind ? SheetLayout(job, widest, paper, o, cell, RuleOf(*kind))
                : PlainLayout(job, widest, paper, o, cell);
  };
  if (orientation) return layoutIn(*orientation);
  const Layout portrait = layoutIn(Orientation::kPortrait);
  const Layout landscape = layoutIn(Orientation::kLandscape);
  const bool landscapeBetter =
      kind ? SheetBetter(landscape, portrait, RuleOf(*kind)) : PlainBetter(landscape, portrait);
  return landscapeBetter ? landscape : portrait;
}

}  // namespace pdf
