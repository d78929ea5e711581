/*
 * Reads the glyph source line by line into one slot per character code, then joins the slots in
 * code order, so the order of the glyphs in the source does not matter. The first fault ends the
 * work and comes back as an error with no bytes. An empty slot means a glyph not yet defined; both
 * the test for duplicates and the final test for gaps rest on that.
 */
#include "font_source.h"

#include <array>
#include <string>

namespace datagen {

namespace {

bool IsHeader(std::string_view line) {
  return line.size() == 3 && line.front() == '[' && line.back() == ']';
}

bool IsComment(std::string_view line) {
  return !line.empty() && line.front() == ';';
}

std::string GlyphName(int code) {
  return "'" + std::string(1, static_cast<char>(code)) + "'";
}

// Checks one row "|.....|" and appends its five dots to the glyph.
std::string CheckRow(std::string_view row) {
  if (row.size() != kGlyphColumns + 2 || row.front() != '|' || row.back() != '|') {
    return "a glyph row must be written |.....| with 5 dots between the bars";
  }
  for (const char c : row.substr(1, kGlyphColumns)) {
    if (c != '#' && c != ' ') return "a glyph row may hold only '#' and blanks";
  }
  return {};
}

}  // namespace

Compiled CompileFont(std::string_view source) {
  std::array<std::string, kFontGlyphCount> glyphs;
  const std::vector<SourceLine> lines = SplitLines(source);
  std::size_t i = 0;
  while (i < lines.size()) {
    const SourceLine& line = lines[i++];
    const std::string_view text = TrimRight(line.text);
    if (text.empty() || IsComment(text)) continue;
    if (!IsHeader(text)) return {{}, LineError(line.number, "expected a glyph header \"[c]\"")};
    const int code = static_cast<unsigned char>(text[1]);
    if (code < kFontFirstCode || code > kFontLastCode) {
      return {{}, LineError(line.number, "the glyph's character is not printable ASCII")};
    }
    // The slot is the code less 32: 'A' is 65 and goes to slot 33.
    std::string& glyph = glyphs[static_cast<std::size_t>(code - kFontFirstCode)];
    if (!glyph.empty()) {
      return {{}, LineError(line.number, "glyph " + GlyphName(code) + " is defined twice")};
    }
    for (int row = 0; row < kGlyphRows; ++row) {
      if (i >= lines.size()) {
        return {{}, LineError(line.number, "glyph " + GlyphName(code) + " has fewer than 8 rows")};
      }
      // Inside a glyph each line must be a row; comments and empty lines are skipped only between
      // glyphs.
      const SourceLine& rowLine = lines[i++];
      const std::string problem = CheckRow(TrimRight(rowLine.text));
      if (!problem.empty()) return {{}, LineError(rowLine.number, problem)};
      // The dots are stored only after CheckRow has passed the row, so a finished slot holds
      // exactly 8 * 5 = 40 characters.
      glyph.append(TrimRight(rowLine.text).substr(1, kGlyphColumns));
    }
  }
  Compiled font;
  for (int code = kFontFirstCode; code <= kFontLastCode; ++code) {
    const std::string& glyph = glyphs[static_cast<std::size_t>(code - kFontFirstCode)];
    if (glyph.empty()) return {{}, "glyph " + GlyphName(code) + " is missing"};
    font.bytes += glyph;
  }
  return font;
}

}  // namespace datagen
