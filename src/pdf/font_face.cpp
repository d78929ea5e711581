#include "pdf/font_face.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "text/cp437.h"

namespace pdf {

namespace {

constexpr unsigned char kFullBlock = 219;

// cairo keys user data by the key's address only.
constexpr cairo_user_data_key_t kFreeTypeKey{};

struct GlyphBox {
  long advance = 0;
  long top = 0;  // font units above the baseline
  long bottom = 0;
};

GlyphBox BoxOf(FT_Face face, unsigned long glyph) {
  GlyphBox box;
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE) != 0) return box;
  const FT_Glyph_Metrics& m = face->glyph->metrics;
  box.advance = m.horiAdvance;
  box.top = m.horiBearingY;
  box.bottom = m.horiBearingY - m.height;
  return box;
}

}  // namespace

// The FreeType library and face; cairo owns them once the cairo face exists and frees them
// when it lets go of that face, which may be after FontFace has gone.
struct FontFace::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<FontFace> FontFace::Load(const FontFile& file, std::string& error) {
  auto freeType = std::make_unique<FreeType>();
  if (FT_Init_FreeType(&freeType->library) != 0) {
    error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(freeType->library, file.path.c_str(), file.index, &freeType->face) != 0 ||
      FT_Select_Charmap(freeType->face, FT_ENCODING_UNICODE) != 0 ||
      freeType->face->units_per_EM == 0) {
    error = "cannot load the font " + file.path;
    return nullptr;
  }
  FT_Face face = freeType->face;

  std::unique_ptr<FontFace> font(new FontFace());
  for (int code = 0; code < 256; ++code) {
    const auto u = static_cast<unsigned char>(code);
    font->glyphs_[u] = FT_Get_Char_Index(face, text::Cp437ToUnicode(u));
  }

  // The cell. The row pitch is the font's own line height (ascender to descender), but no
  // more than the height of its full block, so that blocks in adjacent rows touch; the
  // baseline sits where the full block covers the whole row. DejaVu Sans Mono (2048 units
  // to the em): advance 1233, ascender 1901, descender -483, full block -20..1253 wide and
  // -512..1921 high, so its blocks and box-drawing lines reach 20 to 29 units past the cell
  // on every side at the line height and frames join.
  const double em = face->units_per_EM;
  const GlyphBox digit = BoxOf(face, FT_Get_Char_Index(face, '0'));
  const GlyphBox block = BoxOf(face, font->glyphs_[kFullBlock]);
  const long lineHeight = face->ascender - face->descender;
  const long blockHeight = block.top - block.bottom;
  const long pitch = blockHeight > 0 ? std::min(lineHeight, blockHeight) : lineHeight;
  const long ascent = blockHeight > 0
                          ? std::clamp<long>(face->ascender, pitch + block.bottom, block.top)
                          : face->ascender;
  if (digit.advance <= 0 || pitch <= 0) {
    error = "the font " + file.path + " has no usable character cell";
    return nullptr;
  }
  font->cell_.advanceEm = static_cast<double>(digit.advance) / em;
  font->cell_.pitchEm = static_cast<double>(pitch) / em;
  font->cell_.baselineEm = static_cast<double>(ascent) / em;

  font->cairoFace_ = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  if (cairo_font_face_set_user_data(font->cairoFace_, &kFreeTypeKey, freeType.get(),
                                    [](void* data) { delete static_cast<FreeType*>(data); }) !=
      CAIRO_STATUS_SUCCESS) {
    error = "cannot load the font " + file.path;
    return nullptr;  // the destructor lets go of the cairo face; freeType still owns itself
  }
  freeType.release();
  return font;
}

FontFace::~FontFace() {
  if (cairoFace_) cairo_font_face_destroy(cairoFace_);
}

}  // namespace pdf
