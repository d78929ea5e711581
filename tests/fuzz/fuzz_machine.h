#pragma once
// Running a reader for one fuzz input on the emulated PC: a working directory for the whole
// process, emptied before each input, with the input's files in it; a scripted machine with
// a few keys; and the check that a dialog gave back the screen.
//
// A reader may end the run with machine::Halt (a run-time error) or machine::InputClosed
// (the keys ran out): both are orderly outcomes. Every other exception leaves the entry
// function and counts as a fault.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/script/screen_snapshot.h"
#include "frontend/script/script_machine.h"
#include "fuzz/fuzz_input.h"
#include "screen/rect.h"
#include "support/screen_fill.h"
#include "support/toolkit_program.h"
#include "ui/colour_set.h"

namespace ui {
class Toolkit;
}

namespace fuzz {

struct InputFile {
  std::string name;
  std::string_view bytes;
};

struct MachineRun {
  std::vector<InputFile> files;
  std::vector<frontend::ScriptItem> keys;
  bool monochrome = false;
};

// The directory of this process in which the readers find their files.
const std::filesystem::path& WorkDir();
// A machine whose current and program directory is the working directory.
os::HostedPcConfig WorkDirConfig(bool monochrome = false);

// Empties the working directory, writes the run's files into it and runs the program on a
// scripted machine whose current and program directory it is.
frontend::ScriptOutcome RunOnMachine(const MachineRun& run, const frontend::Program& program);

// The same with the screen layer and the toolkit started as the program starts them.
using test_support::ToolkitBody;
frontend::ScriptOutcome RunWithToolkit(const MachineRun& run, const ToolkitBody& body);

using test_support::FillScreen;

// A dialog that has closed gives back the screen as it found it: cells, attributes and
// cursor, the console's window and the colour set. (The text colours become those of the
// window below, or of the cell under the cursor on the bare screen, so they are not compared.)
class ScreenKeeper {
 public:
  explicit ScreenKeeper(ui::Toolkit& toolkit);
  void CheckRestored(const char* dialog) const;

 private:
  ui::Toolkit& toolkit_;
  frontend::ScreenSnapshot screen_;
  screen::Rect window_;
  ui::ColourValues colours_{};
};

}  // namespace fuzz
