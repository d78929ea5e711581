#pragma once
// The print font loaded with FreeType, as a cairo font face, with its glyphs for the 256
// codes of code page 437 and the measures of its character cell.
#include <cairo.h>

#include <array>
#include <memory>
#include <string>

#include "pdf/cell_metrics.h"
#include "pdf/font_lookup.h"

namespace pdf {

class FontFace {
 public:
  // Loads the font; on failure returns nothing and says why in error.
  static std::unique_ptr<FontFace> Load(const FontFile& file, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const CellMetrics& Cell() const { return cell_; }
  // The glyph index of the character a code page 437 code stands for.
  unsigned long Glyph(unsigned char code) const { return glyphs_[code]; }
  cairo_font_face_t* CairoFace() const { return cairoFace_; }

 private:
  FontFace() = default;

  struct FreeType;
  cairo_font_face_t* cairoFace_ = nullptr;
  CellMetrics cell_;
  std::array<unsigned long, 256> glyphs_{};
};

}  // namespace pdf
