// The calendar program on a pseudo-terminal of the test's own, in locales of different
// character sets: the bytes it writes are read as they are (a terminal multiplexer would
// re-encode them), and keys are typed as the bytes of that set. A single-byte set shows
// the characters it has as themselves and the frames in the terminal's line-drawing set;
// a character typed in it arrives as its code page 437 character, and the key after it
// too. The C locale keeps UTF-8. Locales the machine lacks are made with localedef.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kWait = std::chrono::seconds(10);

// The program's output as the test sees it: control bytes shown as \xNN.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out.push_back(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

// tavo on the slave side of a pseudo-terminal of 80 x 25, in a directory of its own, with
// only the environment given; killed if it still runs at the end.
class ProgramOnPty {
 public:
  ProgramOnPty(const fs::path& program, const fs::path& dir, std::vector<std::string> env) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) {
      std::vector<char*> envp;
      for (std::string& entry : env) envp.push_back(entry.data());
      envp.push_back(nullptr);
      if (chdir(dir.c_str()) != 0) _exit(126);
      std::string path = program.string();
      char* argv[] = {path.data(), nullptr};
      execve(path.c_str(), argv, envp.data());
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  void Type(std::string_view bytes) {
    mark_ = output_.size();
    while (!bytes.empty()) {
      const ssize_t written = write(master_, bytes.data(), bytes.size());
      if (written <= 0) throw std::runtime_error("cannot write to the pseudo-terminal");
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Reads until the output since the last Type holds the bytes, or the wait runs out.
  bool WaitFor(std::string_view bytes) {
    const auto deadline = Clock::now() + kWait;
    while (Since().find(bytes) == std::string_view::npos) {
      if (Clock::now() > deadline || !ReadSome(50)) return false;
    }
    return true;
  }
  // Reads until nothing more comes for a while.
  void WaitQuiet() {
    const auto deadline = Clock::now() + kWait;
    for (std::size_t seen = output_.size(); Clock::now() < deadline; seen = output_.size()) {
      if (!ReadSome(300) || output_.size() == seen) return;
    }
  }
  // Waits for the end of the program; its exit code, or 128 + the signal that ended it.
  int End(int signal) {
    kill(pid_, signal);
    int status = 0;
    const auto deadline = Clock::now() + kWait;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;
      ReadSome(50);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Output() const { return output_; }
  std::string_view Since() const { return std::string_view(output_).substr(mark_); }

 private:
  // False once the terminal is gone.
  bool ReadSome(int timeoutMs) {
    pollfd entry{master_, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0) return true;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  std::size_t mark_ = 0;
};

struct LocaleCase {
  const char* name;
  const char* locale;  // LC_ALL
  const char* source;  // localedef -i, -f; empty where the locale is built in
  const char* charmap;
  std::string umlaut;               // a-umlaut as the terminal shows it
  std::string typedU;               // u-umlaut as the terminal sends and shows it
  std::vector<std::string> frame;   // the start of a double frame's top row as sent
  std::vector<std::string> absent;  // bytes that must never be sent
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
  *out << c.name;
}

// clang-format off
const std::vector<LocaleCase>& Cases() {
  static const std::vector<LocaleCase> cases = {
    {"Latin1", "de_DE.ISO-8859-1", "de_DE", "ISO-8859-1", "\xe4", "\xfc", {"\x1b(0", "lq"},
     {"\xc3\xa4", "\xc3\xbc", "\xe2\x95"}},
    {"Latin9", "de_DE.ISO-8859-15", "de_DE", "ISO-8859-15", "\xe4", "\xfc", {"\x1b(0", "lq"},
     {"\xc3\xa4", "\xc3\xbc", "\xe2\x95"}},
    {"Cp437", "de_DE.IBM437", "de_DE", "IBM437", "\x84", "\x81", {"\xc9\xcd"},
     {"\xc3\xa4", "\xc3\xbc", "\xe2\x95", "\x1b(0"}},
    {"C", "C", "", "", "\xc3\xa4", "\xc3\xbc", {"\xe2\x95\x94\xe2\x95\x90"}, {"\x1b(0"}},
  };
  return cases;
}
// clang-format on

// The directory of the locales that the machine lacks, made once for all cases.
class Locales {
 public:
  // LOCPATH for the case's locale: empty where the machine has it; nothing where it can
  // be had neither way.
  std::optional<std::string> PathFor(const LocaleCase& c) {
    if (*c.source == '\0' || std::setlocale(LC_CTYPE, c.locale) != nullptr) {
      std::setlocale(LC_CTYPE, "C");
      return std::string();
    }
    const std::string command = "localedef -i " + std::string(c.source) + " -f " + c.charmap + " " +
                                (dir_.Path() / c.locale).string() + " >/dev/null 2>&1";
    if (!fs::exists(dir_.Path() / c.locale) && std::system(command.c_str()) != 0 &&
        !fs::exists(dir_.Path() / c.locale / "LC_CTYPE")) {
      return std::nullopt;  // localedef warns (exit 1) about sets without some characters
    }
    return dir_.Path().string();
  }

 private:
  test_support::TempDir dir_;
};

Locales& SharedLocales() {
  static Locales locales;
  return locales;
}

class LocalePtyTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocalePtyTest, ShowsAndTypesTheCharactersOfTheLocalesSet) {
  const LocaleCase& c = GetParam();
  const std::optional<std::string> locpath = SharedLocales().PathFor(c);
  if (!locpath) GTEST_SKIP() << "no locale " << c.locale << " and no localedef to make it";

  test_support::TempDir run;
  for (const fs::directory_entry& entry : fs::directory_iterator(TAVO_BIN_DIR)) {
    const auto perms = entry.status().permissions();
    if (entry.is_regular_file() && (perms & fs::perms::owner_exec) == fs::perms::none) {
      fs::copy_file(entry.path(), run.Path() / entry.path().filename());
    }
  }
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "TERM=xterm",
                                  std::string("LC_ALL=") + c.locale};
  if (!locpath->empty()) env.push_back("LOCPATH=" + *locpath);
  ProgramOnPty tavo(fs::path(TAVO_BIN_DIR) / "tavo", run.Path(), env);

  ASSERT_TRUE(tavo.WaitFor("weiter mit (ENTER)")) << Printable(tavo.Output());
  // The maker line's frame: in the terminal's line-drawing set (ACS) where the locale's set
  // has no frames.
  for (const std::string& bytes : c.frame) {
    EXPECT_NE(tavo.Output().find(bytes), std::string::npos)
        << Printable(bytes) << " not sent: " << Printable(tavo.Output());
  }
  tavo.Type("x");
  ASSERT_TRUE(tavo.WaitFor("Anzeige_auf_Bs")) << Printable(tavo.Since());
  // The screen calendar's legend "Blättern:".
  tavo.Type("a");
  ASSERT_TRUE(tavo.WaitFor("Bl" + c.umlaut + "ttern:")) << Printable(tavo.Since());
  tavo.Type("\x1b");
  tavo.WaitQuiet();
  // The desk calendar's first banner line: what is typed is shown in the field.
  tavo.Type("d");
  ASSERT_TRUE(tavo.WaitFor("chreibtisch-k.")) << Printable(tavo.Since());
  tavo.Type("s");
  ASSERT_TRUE(tavo.WaitFor("Welcher Text?")) << Printable(tavo.Since());
  tavo.WaitQuiet();
  tavo.Type(c.typedU);
  EXPECT_TRUE(tavo.WaitFor(c.typedU)) << Printable(tavo.Since());
  tavo.Type("Z");
  EXPECT_TRUE(tavo.WaitFor("Z")) << Printable(tavo.Since());
  // u-umlaut is no printable ASCII character: the alert names it, and only it.
  tavo.Type("\r");
  ASSERT_TRUE(tavo.WaitFor("Bitte verwenden Sie nicht die Zeichen")) << Printable(tavo.Since());
  EXPECT_TRUE(tavo.WaitFor(c.typedU)) << Printable(tavo.Since());
  EXPECT_EQ(tavo.End(SIGTERM), 128 + SIGTERM);
  for (const std::string& bytes : c.absent) {
    EXPECT_EQ(tavo.Output().find(bytes), std::string::npos)
        << Printable(bytes) << " sent: " << Printable(tavo.Output());
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalePtyTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
