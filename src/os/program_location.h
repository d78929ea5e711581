#pragma once
// Where the running program finds itself and its data on the host. The executable stands
// for C:\TAVO.EXE; the program directory (drive C:, with the help files, the font and the
// picture) is the installed data directory P/share/tavo for a program installed as
// P/bin/NAME, and otherwise the executable's own directory, as in the build tree.
#include <filesystem>
#include <optional>
#include <string_view>

namespace os {

struct ProgramLocation {
  std::optional<std::filesystem::path> file;  // none: the executable could not be found
  std::filesystem::path dir;
};

// The program directory of an executable at that absolute path.
std::filesystem::path ProgramDirFor(const std::filesystem::path& executable);

// The running executable as a real file (no symbolic link in its path): /proc/self/exe,
// or, where /proc is not mounted, the name it was started by (argv[0]): a path, or a name
// found on PATH. None when neither tells it.
std::optional<std::filesystem::path> RunningExecutable(std::string_view startName);

// The running executable and its program directory; without the executable, the program
// directory is fallbackDir.
ProgramLocation LocateRunningProgram(std::string_view startName,
                                     const std::filesystem::path& fallbackDir);

}  // namespace os
