/*
 * Finds a font file for the print font through fontconfig, in two rounds that share BestFont. The
 * first looks only at the known DejaVu files, in a configuration made for them; the system's fonts
 * are loaded only if that yields nothing. In either round fontconfig sorts the candidates and the
 * first that passes Fits is taken.
 */
#include "pdf/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>

#include "text/cp437.h"

namespace pdf {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

// Debian and Ubuntu, Fedora, Arch, openSUSE, Alpine.
constexpr std::array<const char*, 5> kKnownFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf",
    "/usr/share/fonts/TTF/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/DejaVuSansMono.ttf",
    "/usr/share/fonts/dejavu/DejaVuSansMono.ttf",
};

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* charSet) const { FcCharSetDestroy(charSet); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* fontSet) const { FcFontSetDestroy(fontSet); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSet = std::unique_ptr<FcCharSet, CharSetDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The characters of codes 1 to 255 (code 0 prints as a blank).
CharSet Cp437Characters() {
  CharSet set(FcCharSetCreate());
  for (int code = 1; code < 256; ++code) {
    FcCharSetAddChar(set.get(), text::Cp437ToUnicode(static_cast<uint8_t>(code)));
  }
  return set;
}

// A font that states no spacing is refused, as the property must be present and equal FC_MONO. The
// pointers fetched still belong to the pattern and must not be freed.
bool Fits(FcPattern* font, const FcCharSet* needed) {
  int spacing = FC_PROPORTIONAL;
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  return FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch &&
         spacing == FC_MONO && FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
         FcCharSetIsSubset(needed, has) &&
         FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch;
}

// The best font of the configuration that is monospaced and has every glyph.
std::optional<FontFile> BestFont(FcConfig* config) {
  const CharSet needed = Cp437Characters();
  const Pattern pattern(FcPatternCreate());
  // The order counts: the named family is preferred, "monospace" comes after it. Both are wishes
  // for the sorting, not conditions.
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, needed.get());
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcFalse keeps the full list. Trimming would drop fonts that add no characters to those before
  // them, so a proportional font could push out the monospaced one that is needed.
  const FontSet fonts(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return std::nullopt;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    if (!Fits(font, needed.get())) continue;
    FcChar8* file = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FontFile found{reinterpret_cast<const char*>(file), 0};
    // The index stays 0 when the pattern has none.
    FcPatternGetInteger(font, FC_INDEX, 0, &found.index);
    return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontFile> FindPrintFont() {
  {
    const Config known(FcConfigCreate());
    bool any = false;
    for (const char* file : kKnownFiles) {
      // The call stands before "|| any" so that it runs for each file; the other way round, the
      // first success would skip the rest.
      any = FcConfigAppFontAddFile(known.get(), reinterpret_cast<const FcChar8*>(file)) || any;
    }
    if (any) {
      if (auto found = BestFont(known.get())) return found;
    }
  }
  const Config system(FcInitLoadConfigAndFonts());
  if (!system) return std::nullopt;
  return BestFont(system.get());
}

}  // namespace pdf
