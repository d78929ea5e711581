// gen_holidays OUTDIR SOURCE...: writes the holiday set OUTDIR/NAME.DAT of each source
// NAME.txt and the list of the sets' names and titles, OUTDIR/titel.txt.
#include <filesystem>
#include <string>

#include "generator_io.h"
#include "holiday_source.h"

namespace {

constexpr char kTool[] = "gen_holidays";
constexpr char kTitleFile[] = "titel.txt";

}  // namespace

// Handles the sources in the order given and stops at the first failure with exit code 1; sets
// written before it stay on disk. A wrong call gives 2.
int main(int argc, char** argv) {
  if (argc < 3) {
    datagen::ReportError(kTool, std::string("usage: ") + kTool + " OUTDIR SOURCE...");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::string titles;
  for (int i = 2; i < argc; ++i) {
    const std::string sourcePath = argv[i];
    const auto source = datagen::ReadWholeFile(sourcePath);
    if (!source) {
      datagen::ReportError(sourcePath, "cannot be read");
      return 1;
    }
    const datagen::CompiledHolidaySet set = datagen::CompileHolidaySet(*source);
    if (!set.file.Ok()) {
      datagen::ReportError(sourcePath, set.file.error);
      return 1;
    }
    // The source's file name without folder and extension names the set: sets/nord.txt becomes
    // OUTDIR/nord.DAT.
    const std::string name = std::filesystem::path(sourcePath).stem().string();
    const std::string outputPath = (outDir / (name + ".DAT")).string();
    if (!datagen::WriteWholeFile(outputPath, set.file.bytes)) {
      datagen::ReportError(outputPath, "cannot be written");
      return 1;
    }
    titles += name + "\t" + set.title + "\n";
  }
  // The list is written last, so it appears only when each set has been compiled and written. It
  // has one line per set, name and title parted by a tab, in command-line order.
  const std::string titlePath = (outDir / kTitleFile).string();
  if (!datagen::WriteWholeFile(titlePath, titles)) {
    datagen::ReportError(titlePath, "cannot be written");
    return 1;
  }
  return 0;
}
