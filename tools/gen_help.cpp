// gen_help SOURCE TEXT_OUTPUT INDEX_OUTPUT: writes the help text and index files from the
// help source.
#include <optional>
#include <string>

#include "generator_io.h"
#include "help_source.h"

// Returns 2 for a wrong call, 1 when reading, compiling or writing fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 4) {
    datagen::ReportError("gen_help", "usage: gen_help SOURCE TEXT_OUTPUT INDEX_OUTPUT");
    return 2;
  }
  const std::string sourcePath = argv[1];
  const std::string textPath = argv[2];
  const std::string indexPath = argv[3];
  const std::optional<std::string> source = datagen::ReadWholeFile(sourcePath);
  if (!source) {
    datagen::ReportError(sourcePath, "cannot be read");
    return 1;
  }
  const datagen::HelpFiles help = datagen::CompileHelp(*source);
  // Both outputs are compiled in memory first, so a fault in the source leaves existing files
  // untouched.
  if (!help.Ok()) {
    datagen::ReportError(sourcePath, help.error);
    return 1;
  }
  if (!datagen::WriteWholeFile(textPath, help.text)) {
    datagen::ReportError(textPath, "cannot be written");
    return 1;
  }
  // The text file is already written at this point and stays if the index cannot be written.
  if (!datagen::WriteWholeFile(indexPath, help.index)) {
    datagen::ReportError(indexPath, "cannot be written");
    return 1;
  }
  return 0;
}
