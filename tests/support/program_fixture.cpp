/*
 * Runs a program on a scripted machine built from the fixture's settings. The setters only store
 * values; MakeMachine parses the keys, drops the old machine and builds a new one from MakeConfig
 * on the same directories. Run then executes the program, flushes the printer and keeps the final
 * screen. The accessors read that machine or screen and throw std::logic_error while there is
 * none.
 */
#include "support/program_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "frontend/script/key_notation.h"
#include "machine/halt.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// A mistake in the notation becomes an exception here, so MakeMachine and Type never work with a
// half-parsed script.
frontend::ParsedScript ParseScript(std::string_view keys) {
  frontend::ParsedScript script = frontend::ParseKeyNotation(keys);
  if (!script.Ok()) throw std::invalid_argument("key script: " + script.error->Describe());
  return script;
}

// The size of a regular file, 0 for anything else (none, a directory, a device).
std::uintmax_t RegularFileSize(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return 0;
  // On failure file_size returns the largest possible value, not 0, so the error code decides.
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

constexpr std::string_view kPrinterFile = "LPT1.PRN";

}  // namespace

// Relies on dir_ being declared before programDir_. Until SetProgramDir is called, both are the
// same directory.
ProgramFixture::ProgramFixture() : programDir_(dir_.Path()) {}

void ProgramFixture::WriteFile(std::string_view name, std::string_view bytes) {
  dir_.Write(name, bytes);
}

std::string ProgramFixture::ReadFile(std::string_view name) const {
  return dir_.Read(name);
}

bool ProgramFixture::FileExists(std::string_view name) const {
  std::error_code ec;
  return fs::is_regular_file(dir_.Path() / name, ec);
}

void ProgramFixture::SetDate(int year, int month, int day) {
  date_ = frontend::MakeDate(static_cast<int16_t>(year), static_cast<int16_t>(month),
                             static_cast<int16_t>(day));
}

// Entries are added, not replaced. MakeMachine applies them in order, so the latest call for a
// port comes last.
void ProgramFixture::SetPrinterStatus(uint8_t status, uint16_t port) {
  printerStatus_.emplace_back(port, status);
}

void ProgramFixture::SetProgramDir(const fs::path& dir) {
  // A relative "prog" becomes a directory of that name inside the working directory.
  programDir_ = dir.is_absolute() ? dir : dir_.Path() / dir;
  fs::create_directories(programDir_);
}

// The help files go to the program directory in force at the time of the call, so SetProgramDir
// has to come first. A file that was not built is skipped, but a copy that fails throws.
std::vector<std::string> ProgramFixture::CopyDataFiles() {
  const fs::path binDir = TAVO_BIN_DIR;
  const std::pair<std::string_view, const fs::path*> files[] = {
      {kFontFile, &dir_.Path()},
      {kPictureFile, &dir_.Path()},
      {kHelpTextFile, &programDir_},
      {kHelpIndexFile, &programDir_},
  };
  std::vector<std::string> copied;
  for (const auto& [name, target] : files) {
    std::error_code ec;
    if (!fs::is_regular_file(binDir / name, ec)) continue;
    fs::copy_file(binDir / name, *target / name, fs::copy_options::overwrite_existing);
    copied.emplace_back(name);
  }
  return copied;
}

os::HostedPcConfig ProgramFixture::MakeConfig() {
  os::HostedPcConfig config;
  config.monochrome = monochrome_;
  config.modelByte = modelByte_;
  config.files.currentDir = dir_.Path();
  config.files.programDir = programDir_;
  config.files.programStamp = stamp_;
  config.printerCommand = printerCommand_;
  if (programFile_) {
    const fs::path standIn = programDir_ / os::DosFiles::kProgramName;
    if (!fs::exists(standIn)) dir_.Write(standIn, "MZ");
    config.files.programFile = standIn;
  }
  return config;
}

RunOutcome ProgramFixture::Run(std::string_view keys) {
  // An empty Program makes the other overload call the machine's own Run without arguments.
  return Run(keys, frontend::Program{});
}

RunOutcome ProgramFixture::RunToolkit(std::string_view keys, const ToolkitBody& body) {
  return Run(keys, ToolkitProgram(body));
}

// If the run throws, no snapshot is taken, and Screen() throws too, because MakeMachine has
// already cleared the previous one.
RunOutcome ProgramFixture::Run(std::string_view keys, const frontend::Program& program) {
  MakeMachine(keys);
  const RunOutcome outcome = program ? machine_->Run(program) : machine_->Run();
  // The program has ended: its printer file is closed, as DOS closes the files of a program
  // that ends, so that the file holds every byte sent. A write that fails only now is no
  // outcome of the run.
  try {
    machine_->Machine().Lpt1().Flush();
  } catch (const machine::Halt&) {
  }
  screen_ = frontend::TakeSnapshot(machine_->Video());
  return outcome;
}

frontend::ScriptMachine& ProgramFixture::StartMachine(std::string_view keys) {
  MakeMachine(keys);
  return *machine_;
}

void ProgramFixture::MakeMachine(std::string_view keys) {
  // Parsed before anything is dropped, so wrong notation leaves the last machine and its screen
  // usable.
  frontend::ParsedScript script = ParseScript(keys);
  machine_.reset();
  screen_.reset();
  // Measured after the old machine is gone and before the new one exists. With 300 bytes left by
  // earlier runs, PrinterBytes later starts at offset 300.
  printerStart_ = RegularFileSize(dir_.Path() / kPrinterFile);
  machine_ =
      std::make_unique<frontend::ScriptMachine>(std::move(script.items), date_, MakeConfig());
  if (recordPauses_) machine_->Host().RecordPauses();
  for (const auto& [port, status] : printerStatus_) {
    machine_->Machine().Lpt1().SetStatus(port, status);
  }
}

void ProgramFixture::Type(std::string_view keys) {
  Machine().Host().Append(ParseScript(keys).items);
}

void ProgramFixture::Then(std::function<void()> action) {
  Machine().Host().AppendAction(std::move(action));
}

// The const covers the pointer, not the machine, so callers may change the machine through the
// result.
frontend::ScriptMachine& ProgramFixture::Machine() const {
  if (!machine_) throw std::logic_error("the program has not run yet");
  return *machine_;
}

// StartMachine alone leaves no screen here; only a completed Run stores one.
const ScreenSnapshot& ProgramFixture::Screen() const {
  if (!screen_) throw std::logic_error("the program has not run yet");
  return *screen_;
}

const std::vector<ScreenSnapshot>& ProgramFixture::Snapshots() const {
  return Host().Snapshots();
}

uint64_t ProgramFixture::Retraces() const {
  return Machine().Video().Retraces();
}

std::string ProgramFixture::PrinterBytes() const {
  if (!machine_) throw std::logic_error("the program has not run yet");
  const fs::path file = dir_.Path() / kPrinterFile;
  if (RegularFileSize(file) <= printerStart_) return "";
  // Binary mode hands the printer's bytes over without newline translation, and keeps the seek
  // offset equal to the byte count measured earlier.
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(printerStart_));
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace test_support
