#include "print/print_harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace print::testing {

namespace {

std::filesystem::path MakeWorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavo_print_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  return pattern;
}

machine::PcConfig ConfigFor(const std::filesystem::path& dir) {
  machine::PcConfig config;
  config.files.currentDir = dir;
  config.files.programDir = dir;
  return config;
}

}  // namespace

void QueuedKeyHost::Type(std::string_view characters) {
  for (const char ch : characters) queue_.push_back({false, static_cast<uint8_t>(ch), {}, 0});
}

void QueuedKeyHost::TypeExtended(uint8_t scanCode) {
  queue_.push_back({true, scanCode, {}, 0});
}

void QueuedKeyHost::Then(std::function<void()> action) {
  queue_.push_back({false, 0, std::move(action), 0});
}

void QueuedKeyHost::PressAtPoll(int n, uint8_t code, bool extended) {
  queue_.push_back({extended, code, {}, n});
}

void QueuedKeyHost::PollInput(machine::KeyBuffer& keys, int waitMs) {
  if (waitMs == 0) {
    if (queue_.empty() || queue_.front().atPoll == 0) return;
    if (++pollsSinceKey_ >= queue_.front().atPoll) Deliver(keys);
    return;
  }
  if (queue_.empty())
    throw KeysExhausted("the program waits for a key that the test did not queue");
  if (queue_.front().atPoll != 0) {
    throw KeysExhausted("the program waits for a key while one is due during printing");
  }
  Deliver(keys);
}

void QueuedKeyHost::Deliver(machine::KeyBuffer& keys) {
  Item item = std::move(queue_.front());
  queue_.pop_front();
  pollsSinceKey_ = 0;
  if (item.action) {
    item.action();
  } else if (item.extended) {
    keys.PushExtended(item.code);
  } else {
    keys.PushChar(item.code);
  }
}

void QueuedKeyHost::Tone(int hertz) {
  if (hertz == machine::kBeepHertz) ++beeps;
}

PrintRun::PrintRun()
    : dir(MakeWorkDir()),
      pc(host, ConfigFor(dir)),
      screen(pc),
      tk(pc, screen),
      editor(tk),
      ctx{tk, editor, calendar, {}} {
  screen.video.ScreenStartup();
  tk.ToolkitStartup();
  screen.console.SetWindow(1, 1, 80, 25);
  calendar.state.CurrentYear = 2024;
  calendar.state.YearText = "2024";
  calendar.RenewYear();
}

PrintRun::~PrintRun() {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void PrintRun::WriteFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(dir / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PrintRun::ReadFile(std::string_view name) const {
  std::ifstream in(dir / std::string(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + std::string(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PrintRun::FileExists(std::string_view name) const {
  return std::filesystem::exists(dir / std::string(name));
}

std::string FontPicture(char ch) {
  std::string picture =
      "#####"
      "#   #";
  picture += std::string(5, ch);
  picture +=
      "# # #"
      "     "
      "#####"
      " ### "
      "  #  ";
  return picture;
}

void PrintRun::WriteTestFont() const {
  std::string font;
  for (int code = 32; code <= 126; ++code) font += FontPicture(static_cast<char>(code));
  WriteFile("ACDAT.DAT", font);
}

std::string PrintRun::RowText(int row) const {
  return Text(1, row, 80);
}

std::string PrintRun::Text(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text.push_back(static_cast<char>(pc.Video().CharAt(row - 1, c - 1)));
  }
  return text;
}

uint8_t PrintRun::Attr(int column, int row) const {
  return pc.Video().AttrAt(row - 1, column - 1);
}

}  // namespace print::testing
