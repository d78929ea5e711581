#pragma once
// Whether a shell command's program is there to be run, without running anything: the
// printer with a print command counts as switched on while it is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// The program a command line starts: its first word after any variable assignments
// ("LANG=C lp -d x" gives "lp"), with quotes removed. None when that cannot be told
// without the shell: the word holds an expansion ($, `, a glob) or is a shell keyword or
// built-in ("exec", "cd", "{", ...), and for a command that is only blanks.
std::optional<std::string> CommandProgram(std::string_view command);

// Whether the program can be run: a name with a slash is a path (relative to the directory
// of dirFd), any other is looked up in the directories of path (an empty or relative entry
// is taken from that directory); it must be a regular file that may be executed.
bool ProgramRunnable(std::string_view program, int dirFd, std::string_view path);

// The PATH a print command runs with: first (when not empty), then the PATH of this process
// (or the system's default path when PATH is not set).
std::string CommandSearchPath(const std::filesystem::path& first);

// For the printer's readiness: CommandProgram and ProgramRunnable with the command's PATH.
// A command whose program cannot be told counts as runnable: the shell will report it if
// it is not.
bool CommandRunnable(std::string_view command, int dirFd, std::string_view path);

}  // namespace os
