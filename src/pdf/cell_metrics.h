#pragma once
// The character cell of the print font, in units of the font size (the em).

namespace pdf {

struct CellMetrics {
  double advanceEm = 0.6;   // column to column
  double pitchEm = 1.2;     // row to row
  double baselineEm = 1.0;  // from the top of a row to its baseline
};

}  // namespace pdf
