#pragma once
// Finding the font to print with through fontconfig: a monospaced font with a glyph for
// every character of code page 437, DejaVu Sans Mono where it is installed.
//
// Loading fontconfig's whole configuration and cache takes most of a short run (about 9 of
// 13 ms here), so the lookup first asks a configuration of its own that holds only the
// places where distributions install DejaVu Sans Mono; only when none of them has it is
// the system's default configuration asked for any monospaced font with every glyph.
#include <optional>
#include <string>

namespace pdf {

struct FontFile {
  std::string path;
  int index = 0;  // the face in a collection
};

std::optional<FontFile> FindPrintFont();

}  // namespace pdf
