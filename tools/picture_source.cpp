/*
 * Checks a text picture line by line and joins the lines with CR LF. Any fault returns an error
 * with empty bytes, so a half-built picture never reaches the caller.
 */
#include "picture_source.h"

#include <optional>
#include <string>

#include "text/cp437.h"

namespace datagen {

namespace {

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

Compiled CompilePicture(std::string_view source) {
  const std::vector<SourceLine> lines = SplitLines(source);
  // Empty lines count too, including those at the end.
  if (lines.size() > kPictureMaxLines) {
    return {{},
            "the picture has " + std::to_string(lines.size()) + " lines, at most " +
                std::to_string(kPictureMaxLines) + " are shown"};
  }
  Compiled picture;
  for (const SourceLine& line : lines) {
    // Trimming comes first, so trailing tabs are dropped while a tab inside a line is rejected.
    // Width is measured after the ASCII check, when one byte is one column.
    const std::optional<std::string> cp437 = text::Utf8ToCp437(TrimRight(line.text));
    if (!cp437 || !IsPrintableAscii(*cp437)) {
      return {{}, LineError(line.number, "only printable ASCII characters are allowed")};
    }
    if (cp437->size() > kPictureMaxColumns) {
      return {{},
              LineError(line.number, "the line is longer than " +
                                         std::to_string(kPictureMaxColumns) + " columns")};
    }
    picture.bytes += *cp437 + "\r\n";
  }
  return picture;
}

}  // namespace datagen
