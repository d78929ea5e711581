#include "support/program_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "frontend/script/key_notation.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "tavo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory from " + pattern);
  }
  return pattern;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

ProgramFixture::ProgramFixture() : workDir_(MakeTempDir()), programDir_(workDir_) {}

ProgramFixture::~ProgramFixture() {
  machine_.reset();  // closes the printer file before the directory goes
  std::error_code ec;
  fs::remove_all(workDir_, ec);
}

void ProgramFixture::WriteFile(std::string_view name, std::string_view bytes) {
  WriteBytes(workDir_ / name, bytes);
}

std::string ProgramFixture::ReadFile(std::string_view name) const {
  const fs::path path = workDir_ / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ProgramFixture::FileExists(std::string_view name) const {
  std::error_code ec;
  return fs::is_regular_file(workDir_ / name, ec);
}

void ProgramFixture::SetDate(int year, int month, int day) {
  date_ = frontend::MakeDate(static_cast<int16_t>(year), static_cast<int16_t>(month),
                             static_cast<int16_t>(day));
}

void ProgramFixture::SetPrinterStatus(uint8_t status, uint16_t port) {
  printerStatus_.emplace_back(port, status);
}

void ProgramFixture::SetProgramDir(const fs::path& dir) {
  programDir_ = dir.is_absolute() ? dir : workDir_ / dir;
  fs::create_directories(programDir_);
}

std::vector<std::string> ProgramFixture::CopyDataFiles() {
  const fs::path binDir = TAVO_BIN_DIR;
  const std::pair<std::string_view, const fs::path*> files[] = {
      {kFontFile, &workDir_},
      {kPictureFile, &workDir_},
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

machine::PcConfig ProgramFixture::MakeConfig() {
  machine::PcConfig config;
  config.monochrome = monochrome_;
  config.modelByte = modelByte_;
  config.files.currentDir = workDir_;
  config.files.programDir = programDir_;
  config.files.programStamp = stamp_;
  if (programFile_) {
    const fs::path standIn = programDir_ / machine::DosFiles::kProgramName;
    if (!fs::exists(standIn)) WriteBytes(standIn, "MZ");
    config.files.programFile = standIn;
  }
  return config;
}

RunOutcome ProgramFixture::Run(std::string_view keys) {
  return Run(keys, frontend::Program{});
}

RunOutcome ProgramFixture::RunToolkit(std::string_view keys,
                                      const std::function<void(ui::Toolkit&)>& body) {
  return Run(keys, [&body](machine::Pc& pc) {
    screen::Screen screen(pc);
    screen.video.ScreenStartup();
    ui::Toolkit toolkit(pc, screen);
    toolkit.ToolkitStartup();
    body(toolkit);
    return 0;
  });
}

RunOutcome ProgramFixture::Run(std::string_view keys, const frontend::Program& program) {
  frontend::ParsedScript script = frontend::ParseKeyNotation(keys);
  if (!script.Ok()) throw std::invalid_argument("key script: " + script.error->Describe());
  machine_.reset();
  screen_.reset();
  machine_ =
      std::make_unique<frontend::ScriptMachine>(std::move(script.items), date_, MakeConfig());
  for (const auto& [port, status] : printerStatus_) {
    machine_->Machine().Lpt1().SetStatus(port, status);
  }
  const RunOutcome outcome = program ? machine_->Run(program) : machine_->Run();
  screen_ = frontend::TakeSnapshot(machine_->Video());
  return outcome;
}

frontend::ScriptMachine& ProgramFixture::Machine() const {
  if (!machine_) throw std::logic_error("the program has not run yet");
  return *machine_;
}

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

const std::string& ProgramFixture::PrinterBytes() const {
  return Machine().Machine().Lpt1().Sent();
}

}  // namespace test_support
