#include "os/program_location.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace os {

namespace fs = std::filesystem;

fs::path ProgramDirFor(const fs::path& executable) {
  const fs::path own = executable.parent_path();
  if (own.filename() != TAVO_INSTALL_BIN_NAME) return own;
  const fs::path installed = (own / TAVO_INSTALL_DATA_FROM_BIN).lexically_normal();
  std::error_code ec;
  return fs::is_directory(installed, ec) ? installed : own;
}

namespace {

bool IsExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The start name as the shell found it: a name with a slash is a path, one without is
// looked up in PATH (an empty entry is the current directory).
std::optional<fs::path> StartedFile(std::string_view startName) {
  if (startName.empty()) return std::nullopt;
  if (startName.find('/') != std::string_view::npos) return fs::path(startName);
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = std::min(dirs.find(':'), dirs.size());
    const std::string_view dir = dirs.substr(0, colon);
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / startName;
    if (IsExecutableFile(candidate)) return candidate;
    dirs.remove_prefix(std::min(colon + 1, dirs.size()));
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> RunningExecutable(std::string_view startName) {
  std::error_code ec;
  // The real file, so that a symbolic link elsewhere (say /usr/local/bin/tavo) finds the data
  // of the program it links to.
  fs::path self = fs::canonical("/proc/self/exe", ec);
  if (!ec) return self;
  const std::optional<fs::path> started = StartedFile(startName);
  if (!started) return std::nullopt;
  self = fs::canonical(*started, ec);
  if (ec) return std::nullopt;
  return self;
}

ProgramLocation LocateRunningProgram(std::string_view startName, const fs::path& fallbackDir) {
  const std::optional<fs::path> self = RunningExecutable(startName);
  if (!self) return {std::nullopt, fallbackDir};
  return {self, ProgramDirFor(*self)};
}

}  // namespace os
