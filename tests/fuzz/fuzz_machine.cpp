/*
 * Runs a fuzz input on a scripted PC whose files lie in a temporary directory, and checks that a
 * dialog gives back the screen. RunWithToolkit wraps its body into a program for RunOnMachine,
 * which prepares the directory and then starts the machine. The directory is shared by all runs of
 * the process, so two runs must not overlap.
 */
#include "fuzz/fuzz_machine.h"

#include "frontend/script/screen_snapshot.h"
#include "frontend/script/script_host.h"
#include "support/temp_dir.h"
#include "support/toolkit_program.h"
#include "ui/toolkit.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The directory is removed when the process ends in an orderly way.
const test_support::TempDir& Dir() {
  static const test_support::TempDir dir;
  return dir;
}

}  // namespace

const fs::path& WorkDir() {
  return Dir().Path();
}

os::HostedPcConfig WorkDirConfig(bool monochrome) {
  os::HostedPcConfig config;
  config.monochrome = monochrome;
  config.files.currentDir = WorkDir();
  config.files.programDir = WorkDir();
  return config;
}

frontend::ScriptOutcome RunOnMachine(const MachineRun& run, const frontend::Program& program) {
  // Emptying comes first, or a reader could find a file that an earlier input left behind.
  Dir().Empty();
  for (const InputFile& file : run.files) Dir().Write(file.name, file.bytes);
  // The fixed date keeps a run independent of the day on which it is repeated.
  frontend::ScriptMachine machine(run.keys, frontend::MakeDate(1993, 3, 5),
                                  WorkDirConfig(run.monochrome));
  return machine.Run(program);
}

frontend::ScriptOutcome RunWithToolkit(const MachineRun& run, const ToolkitBody& body) {
  return RunOnMachine(run, test_support::ToolkitProgram(body));
}

// The screen, window and colours are stored as they are now, but the toolkit is held by reference
// and must outlive the keeper.
ScreenKeeper::ScreenKeeper(ui::Toolkit& toolkit)
    : toolkit_(toolkit),
      screen_(frontend::TakeSnapshot(toolkit.pc.Video())),
      window_(toolkit.screen.console.Window()),
      colours_(toolkit.colours.Values()) {}

void ScreenKeeper::CheckRestored(const char* dialog) const {
  const std::string what = dialog;
  const frontend::ScreenSnapshot now = frontend::TakeSnapshot(toolkit_.pc.Video());
  // Rows and columns count from 1. The first cell that differs in text or attribute ends the
  // check, as Fail throws.
  for (int row = 1; row <= machine::kScreenRows; ++row) {
    for (int column = 1; column <= screen_.columns; ++column) {
      if (now.Text(column, row, 1) == screen_.Text(column, row, 1) &&
          now.Attr(column, row) == screen_.Attr(column, row)) {
        continue;
      }
      Fail(what + " did not give back the screen at column " + std::to_string(column) + ", row " +
           std::to_string(row) + ": now \"" + now.RowText(row) + "\"");
    }
  }
  if (!(now.cursor == screen_.cursor)) Fail(what + " did not give back the cursor");
  if (!(toolkit_.screen.console.Window() == window_)) Fail(what + " changed the console window");
  if (toolkit_.colours.Values() != colours_) Fail(what + " changed the colour set");
}

}  // namespace fuzz
