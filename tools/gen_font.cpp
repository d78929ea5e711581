// gen_font SOURCE OUTPUT: writes the big-letter font file from its glyph source.
#include <optional>
#include <string>

#include "font_source.h"
#include "generator_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    datagen::ReportError("gen_font", "usage: gen_font SOURCE OUTPUT");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  const std::optional<std::string> source = datagen::ReadWholeFile(sourcePath);
  if (!source) {
    datagen::ReportError(sourcePath, "cannot be read");
    return 1;
  }
  const datagen::Compiled font = datagen::CompileFont(*source);
  if (!font.Ok()) {
    datagen::ReportError(sourcePath, font.error);
    return 1;
  }
  if (!datagen::WriteWholeFile(outputPath, font.bytes)) {
    datagen::ReportError(outputPath, "cannot be written");
    return 1;
  }
  return 0;
}
