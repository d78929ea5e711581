/*
 * Reads just enough shell quoting to pick a program name out of a command line, then looks for
 * that file on disk without starting a shell. CommandRunnable joins the two halves: CommandProgram
 * steps through the words that ReadWord cuts, and its result goes to ProgramRunnable, which tests
 * each candidate with IsExecutableFile. Where the reading cannot settle on a name, an empty
 * optional travels back instead of a guess. Relative names are resolved against dirFd, not this
 * process's working directory.
 */
#include "os/command_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <system_error>

namespace os {

namespace {

constexpr std::string_view kBlanks = " \t\n";
// Characters that end a word outside quotes.
constexpr std::string_view kWordEnds = " \t\n;&|<>()";
// Characters that make a word something only the shell can resolve.
constexpr std::string_view kExpansions = "$`*?[~";

// Shell keywords and the built-ins of sh: they run no program of their name.
constexpr std::string_view kShellWords[] = {
    "!",     "{",        "(",     "if",      "case",     "for",     "while",  "until",
    "exec",  "cd",       "eval",  "command", ".",        ":",       "true",   "false",
    "set",   "export",   "unset", "read",    "test",     "[",       "echo",   "printf",
    "trap",  "umask",    "wait",  "ulimit",  "readonly", "exit",    "return", "shift",
    "break", "continue", "times", "type",    "hash",     "getopts", "alias",  "unalias",
    "local", "pwd",      "kill",  "jobs",    "fg",       "bg",
};

struct Word {
  std::string text;
  bool quoted = false;     // a part of it stood in quotes
  bool expansion = false;  // an unquoted or double-quoted expansion
  std::size_t end = 0;     // where the word ended in the command
};

// The shell word at pos: quotes removed, backslash escapes kept as the escaped character.
Word ReadWord(std::string_view command, std::size_t pos) {
  Word word;
  while (pos < command.size() && kWordEnds.find(command[pos]) == std::string_view::npos) {
    const char ch = command[pos++];
    // An escaped character skips the tests below, so \$ is plain text and an escaped blank does
    // not end the word. A backslash that ends the command has nothing to escape and is kept as
    // itself.
    if (ch == '\\' && pos < command.size()) {
      word.text.push_back(command[pos++]);
    } else if (ch == '\'') {
      word.quoted = true;
      const std::size_t close = std::min(command.find('\'', pos), command.size());
      word.text.append(command.substr(pos, close - pos));
      pos = close + 1;
    } else if (ch == '"') {
      word.quoted = true;
      const std::size_t close = std::min(command.find('"', pos), command.size());
      const std::string_view inside = command.substr(pos, close - pos);
      // A backslash counts here too: the search above stops at the first double quote even if it
      // is escaped, so the text may be cut short and must not be taken as a name.
      if (inside.find_first_of("$`\\") != std::string_view::npos) word.expansion = true;
      word.text.append(inside);
      pos = close + 1;
    } else {
      if (kExpansions.find(ch) != std::string_view::npos) word.expansion = true;
      word.text.push_back(ch);
    }
  }
  // An unclosed quote leaves pos one past the end: for 'ab without its closing quote, size is 3,
  // close is 3 and pos becomes 4. The cap keeps end a valid offset for the caller's next search.
  word.end = std::min(pos, command.size());
  return word;
}

// A name of letters, digits and underscores must stand before the first equals sign: A=1 passes,
// while =x and a-b=c are ordinary words.
bool IsAssignment(const Word& word) {
  const std::size_t eq = word.text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  return std::all_of(
      word.text.begin(), word.text.begin() + static_cast<std::ptrdiff_t>(eq),
      [](char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); });
}

// file: absolute, or relative to the directory of dirFd.
bool IsExecutableFile(int dirFd, const std::filesystem::path& file) {
  // The regular-file test is needed because directories usually carry execute permission as well.
  // Symbolic links are followed, so the target is what counts.
  struct stat st {};
  return ::fstatat(dirFd, file.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode) &&
         ::faccessat(dirFd, file.c_str(), X_OK, 0) == 0;
}

std::string DefaultPath() {
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/usr/bin:/bin";
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  // confstr counts the terminating null in its size, and the string must not keep it.
  path.resize(size - 1);
  return path;
}

}  // namespace

std::optional<std::string> CommandProgram(std::string_view command) {
  std::size_t pos = 0;
  for (;;) {
    pos = command.find_first_not_of(kBlanks, pos);
    if (pos == std::string_view::npos) return std::nullopt;
    if (kWordEnds.find(command[pos]) != std::string_view::npos) {
      // A command that starts with an operator or a parenthesis: the shell's business.
      return std::nullopt;
    }
    const Word word = ReadWord(command, pos);
    pos = word.end;
    // Tested before the assignment check, so an expansion in a leading assignment also gives no
    // program.
    if (word.expansion) return std::nullopt;
    if (!word.quoted && IsAssignment(word)) continue;
    if (!word.quoted && std::find(std::begin(kShellWords), std::end(kShellWords), word.text) !=
                            std::end(kShellWords)) {
      return std::nullopt;
    }
    if (word.text.empty()) return std::nullopt;
    return word.text;
  }
}

bool ProgramRunnable(std::string_view program, int dirFd, std::string_view path) {
  if (program.empty()) return false;
  if (program.find('/') != std::string_view::npos) {
    return IsExecutableFile(dirFd, std::filesystem::path(program));
  }
  std::size_t start = 0;
  for (;;) {
    // The last entry has no colon after it, so its end is the end of path. With "/bin:" the first
    // colon is 4, start becomes 5, and the empty entry left over is tried as ".".
    const std::size_t colon = std::min(path.find(':', start), path.size());
    const std::string_view entry = path.substr(start, colon - start);
    const std::filesystem::path base = entry.empty() ? "." : std::filesystem::path(entry);
    if (IsExecutableFile(dirFd, base / program)) return true;
    if (colon >= path.size()) return false;
    start = colon + 1;
  }
}

std::string CommandSearchPath(const std::filesystem::path& first) {
  const char* own = std::getenv("PATH");
  // A PATH that is set but empty is kept as it is; the default replaces only an unset one.
  std::string path = own != nullptr ? std::string(own) : DefaultPath();
  if (first.empty()) return path;
  return first.string() + ":" + path;
}

bool CommandRunnable(std::string_view command, int dirFd, std::string_view path) {
  const std::optional<std::string> program = CommandProgram(command);
  // CommandProgram gives nothing both for a blank command and for one it cannot resolve; only the
  // blank one is refused here.
  if (!program) return command.find_first_not_of(kBlanks) != std::string_view::npos;
  return ProgramRunnable(*program, dirFd, path);
}

}  // namespace os
