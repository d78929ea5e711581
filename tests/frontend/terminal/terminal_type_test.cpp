/*
 * Runs TerminalTypeRefusal on a table of terminal types and compares the start of its text with
 * the refusal the row expects, where an empty text means that the type is accepted. Each row of
 * kTypes becomes a test case of its own, named after the row's first field.
 */
#include "frontend/terminal/terminal_type.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/case_name.h"

namespace frontend::terminal {
namespace {

struct TypeCase {
  const char* name;
  const char* term;     // nullptr: unset
  const char* refusal;  // the start of the refusal; "" for none
};

constexpr TypeCase kTypes[] = {
    {"Unset", nullptr, "TERM is not set: tavo needs a terminal type that can address the cursor"},
    {"Empty", "", "TERM is not set: "},
    {"Dumb", "dumb", "the terminal type 'dumb' (TERM) cannot address the cursor, which tavo needs"},
    {"Unknown", "no-such-terminal", "unknown terminal type 'no-such-terminal' (TERM): "},
    {"ControlBytes", "\x1B]0;x\x07", "unknown terminal type '\\x1B]0;x\\x07' (TERM): "},
    {"Xterm", "xterm", ""},
    {"Linux", "linux", ""},
    {"Vt100", "vt100", ""},
};

class TerminalTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(TerminalTypeTest, RefusesWhatCannotAddressTheCursor) {
  const TypeCase& c = GetParam();
  const std::string refusal = TerminalTypeRefusal(c.term, STDOUT_FILENO);
  EXPECT_EQ(refusal.substr(0, std::string(c.refusal).size()), c.refusal) << refusal;
  // A row with the refusal "" passes the prefix comparison above with whatever text comes back, as
  // a prefix of length 0 equals "". This line is what makes "xterm" fail when it is refused.
  EXPECT_EQ(refusal.empty(), c.refusal[0] == '\0') << refusal;
  // What is needed is said once.
  const std::size_t first = refusal.find("address the cursor");
  if (first != std::string::npos) {
    EXPECT_EQ(refusal.find("address the cursor", first + 1), std::string::npos) << refusal;
  }
}

INSTANTIATE_TEST_SUITE_P(Types, TerminalTypeTest, ::testing::ValuesIn(kTypes),
                         test_support::NameBy(&TypeCase::name));

}  // namespace
}  // namespace frontend::terminal
