// gen_picture SOURCE OUTPUT: writes the desk calendar picture from its UTF-8 source.
#include <optional>
#include <string>

#include "generator_io.h"
#include "picture_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    datagen::ReportError("gen_picture", "usage: gen_picture SOURCE OUTPUT");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string outputPath = argv[2];
  const std::optional<std::string> source = datagen::ReadWholeFile(sourcePath);
  if (!source) {
    datagen::ReportError(sourcePath, "cannot be read");
    return 1;
  }
  const datagen::Compiled picture = datagen::CompilePicture(*source);
  if (!picture.Ok()) {
    datagen::ReportError(sourcePath, picture.error);
    return 1;
  }
  if (!datagen::WriteWholeFile(outputPath, picture.bytes)) {
    datagen::ReportError(outputPath, "cannot be written");
    return 1;
  }
  return 0;
}
