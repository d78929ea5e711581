#include "fuzz/fuzz_machine.h"

#include <stdlib.h>

#include <fstream>

#include "frontend/script/screen_snapshot.h"
#include "frontend/script/script_host.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// A temporary directory that is removed when the process ends in an orderly way.
class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (fs::temp_directory_path() / "tavo-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
  }
  ~TempDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void EmptyDirectory(const fs::path& dir) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

void WriteInputFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

const fs::path& WorkDir() {
  static const TempDirectory dir;
  return dir.Path();
}

machine::PcConfig WorkDirConfig(bool monochrome) {
  machine::PcConfig config;
  config.monochrome = monochrome;
  config.files.currentDir = WorkDir();
  config.files.programDir = WorkDir();
  return config;
}

frontend::ScriptOutcome RunOnMachine(const MachineRun& run, const frontend::Program& program) {
  EmptyDirectory(WorkDir());
  for (const InputFile& file : run.files) WriteInputFile(WorkDir() / file.name, file.bytes);
  frontend::ScriptMachine machine(run.keys, frontend::MakeDate(1993, 3, 5),
                                  WorkDirConfig(run.monochrome));
  return machine.Run(program);
}

frontend::ScriptOutcome RunWithToolkit(const MachineRun& run, const ToolkitBody& body) {
  return RunOnMachine(run, [&body](machine::Pc& pc) {
    screen::Screen screen(pc);
    screen.video.ScreenStartup();
    ui::Toolkit toolkit(pc, screen);
    toolkit.ToolkitStartup();
    body(toolkit);
    return 0;
  });
}

void FillScreen(machine::VideoBios& video) {
  uint8_t* memory = video.Memory();
  for (int row = 0; row < machine::kScreenRows; ++row) {
    for (int column = 0; column < video.Columns(); ++column) {
      const auto cell = static_cast<std::size_t>((row * video.Columns() + column) * 2);
      memory[cell] = static_cast<uint8_t>('a' + (row * 3 + column) % 26);
      memory[cell + 1] = static_cast<uint8_t>(0x10 * (row % 7) + 1 + column % 15);
    }
  }
}

ScreenKeeper::ScreenKeeper(ui::Toolkit& toolkit)
    : toolkit_(toolkit),
      screen_(frontend::TakeSnapshot(toolkit.pc.Video())),
      window_(toolkit.screen.console.Window()),
      colours_(toolkit.colours.Values()) {}

void ScreenKeeper::CheckRestored(const char* dialog) const {
  const std::string what = dialog;
  const frontend::ScreenSnapshot now = frontend::TakeSnapshot(toolkit_.pc.Video());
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
