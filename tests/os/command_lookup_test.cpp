// Which program a print command starts, and whether it is there to be run: what decides
// whether the printer with a print command is switched on.
#include "os/command_lookup.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "os/file_descriptor.h"
#include "os/print_command.h"
#include "support/temp_dir.h"

namespace os {
namespace {

namespace fs = std::filesystem;

// A print command and the program it should start. An empty optional marks a command whose program
// CommandProgram leaves open. The views point at string literals, which is what lets the table
// below be constexpr.
struct ProgramCase {
  std::string_view name;
  std::string_view command;
  std::optional<std::string_view> program;
};
// GoogleTest finds this overload by its name and the namespace of the argument, so a failing case
// shows its command instead of the bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) {
  *os << c.command;
}

class CommandProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(CommandProgramTest, IsTheFirstWordWhereTheShellNeedNotBeAsked) {
  const std::optional<std::string> program = CommandProgram(GetParam().command);
  // A view has to be turned into a std::string first, since CommandProgram returns an optional of
  // std::string.
  if (GetParam().program) {
    EXPECT_EQ(program, std::string(*GetParam().program));
  } else {
    // The message is evaluated only when the comparison fails, and then the optional holds a
    // value, so the dereference is valid.
    EXPECT_EQ(program, std::nullopt) << *program;
  }
}

// Quotes and backslashes are taken off and adjoining parts joined: "my" followed by 'printer'
// gives myprinter. Unquoted assignments are passed over, so LANG=C A_1=x lp yields lp, while a
// quoted 'A=b' is itself the program. Expansions, patterns, built-ins and keywords yield nothing.
constexpr ProgramCase kPrograms[] = {
    {"plain", "lp -o raw", "lp"},
    {"pipeline", "tavo-pdf|lp", "tavo-pdf"},
    {"leading_blanks", "  \tcat > F", "cat"},
    {"assignments_first", "LANG=C A_1=x lp -d q", "lp"},
    {"single_quotes", "'tavo pdf' -o x", "tavo pdf"},
    {"double_quotes", "\"my\"'printer' x", "myprinter"},
    {"escaped_blank", "my\\ printer x", "my printer"},
    {"path", "./bin/drucker --neu", "./bin/drucker"},
    {"quoted_assignment_is_a_program", "'A=b' x", "A=b"},
    {"variable", "$HOME/bin/lp", std::nullopt},
    {"variable_in_double_quotes", "\"$P\" x", std::nullopt},
    {"command_substitution", "`which lp`", std::nullopt},
    {"glob", "/usr/bin/l? x", std::nullopt},
    {"home", "~/drucker", std::nullopt},
    {"built_in", "exec lp", std::nullopt},
    {"keyword", "if true; then lp; fi", std::nullopt},
    {"subshell", "(lp)", std::nullopt},
    {"group", "{ lp; }", std::nullopt},
    {"blanks_only", " \t ", std::nullopt},
    {"assignments_only", "A=1", std::nullopt},
};
// The name becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, CommandProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

class ProgramRunnableTest : public ::testing::Test {
 protected:
  ProgramRunnableTest() {
    Executable("bin/drucker");
    dir_.Write("bin/notizen", "text");
    fs::create_directories(dir_.Path() / "bin/ordner");
    Executable("lokal/hier");
  }
  void Executable(const fs::path& name) {
    dir_.Write(name, "#!/bin/sh\n");
    fs::permissions(dir_.Path() / name, fs::perms::owner_exec, fs::perm_options::add);
  }
  // The temporary directory is handed over as a descriptor that plays the current directory, so
  // the process never has to change its own. It is closed again on return.
  bool Runnable(std::string_view program, std::string_view path) const {
    const FileDescriptor dir(::open(dir_.Path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return ProgramRunnable(program, dir.Get(), path);
  }
  std::string Bin() const { return (dir_.Path() / "bin").string(); }

  test_support::TempDir dir_;
};

TEST_F(ProgramRunnableTest, ANameIsLookedUpOnThePath) {
  EXPECT_TRUE(Runnable("drucker", "/nirgends:" + Bin()));
  EXPECT_FALSE(Runnable("drucker", "/nirgends"));
  // Found but not executable, or a directory: not a program; the search goes on.
  EXPECT_FALSE(Runnable("notizen", Bin()));
  EXPECT_FALSE(Runnable("ordner", Bin()));
  EXPECT_FALSE(Runnable("", Bin()));
}

TEST_F(ProgramRunnableTest, RelativeAndEmptyPathEntriesStandForTheCurrentDirectory) {
  EXPECT_TRUE(Runnable("hier", "lokal"));
  // The only drucker so far is in bin, which neither this path nor its empty entries name. The
  // copy made next lies in the directory itself and is found.
  EXPECT_FALSE(Runnable("drucker", "/nirgends::"));
  Executable("drucker");
  EXPECT_TRUE(Runnable("drucker", "/nirgends::"));
  // A path that is empty altogether counts as one empty entry.
  EXPECT_TRUE(Runnable("drucker", ""));
}

TEST_F(ProgramRunnableTest, ANameWithASlashIsAPathFromTheCurrentDirectory) {
  EXPECT_TRUE(Runnable("bin/drucker", "/nirgends"));
  EXPECT_TRUE(Runnable("./lokal/hier", ""));
  EXPECT_TRUE(Runnable(Bin() + "/drucker", ""));
  EXPECT_FALSE(Runnable("bin/notizen", ""));
  // The slash at the end makes this a path too, so bin is not searched although it holds a
  // drucker.
  EXPECT_FALSE(Runnable("drucker/", Bin()));
}

// The option wins over the variable, even when it is empty; blanks count as empty.
TEST(PrinterCommandTest, TheOptionWinsAndEmptyMeansTheFile) {
  EXPECT_EQ(os::ChoosePrinterCommand(std::nullopt, nullptr), "");
  EXPECT_EQ(os::ChoosePrinterCommand(std::nullopt, "lp"), "lp");
  EXPECT_EQ(os::ChoosePrinterCommand(std::string("tavo-pdf | lp"), "lp"), "tavo-pdf | lp");
  EXPECT_EQ(os::ChoosePrinterCommand(std::string(), "lp"), "");
  EXPECT_EQ(os::ChoosePrinterCommand(std::nullopt, " \t"), "");
}

}  // namespace
}  // namespace os
