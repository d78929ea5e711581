#pragma once
// The paper sizes tavo-pdf prints on and the printable area inside the margins.
#include <optional>
#include <string_view>

namespace pdf {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
// The margin on every side of a page, in points (10 mm).
inline constexpr double kMarginPt = 10.0 * kPointsPerMm;

enum class Orientation { kPortrait, kLandscape };

// A sheet in portrait, in PDF points (1/72 inch).
struct Paper {
  std::string_view name;
  double widthPt = 0;
  double heightPt = 0;
};

// The paper of a name of the command line (a4, a3, letter, legal), if it is one.
std::optional<Paper> PaperByName(std::string_view name);
inline constexpr std::string_view kDefaultPaper = "a4";
// The names, for messages: "a4, a3, letter, legal".
std::string_view PaperNames();

// The page as it lies in an orientation, and the printable area inside the margins.
struct PageArea {
  double widthPt = 0;
  double heightPt = 0;
  double printableWidthPt = 0;
  double printableHeightPt = 0;
};
PageArea AreaOf(const Paper& paper, Orientation orientation);

}  // namespace pdf
