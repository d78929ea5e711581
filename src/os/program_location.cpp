#include "os/program_location.h"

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

ProgramLocation LocateRunningProgram(const fs::path& fallbackDir) {
  std::error_code ec;
  // The real file, so that a symbolic link elsewhere (say /usr/local/bin/tavo) finds the data
  // of the program it links to.
  const fs::path self = fs::canonical("/proc/self/exe", ec);
  if (ec) return {std::nullopt, fallbackDir};
  return {self, ProgramDirFor(self)};
}

}  // namespace os
