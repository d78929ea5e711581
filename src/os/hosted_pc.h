#pragma once
// The emulated PC on this host system: its DOS files in the host's directories, and its
// printer the file LPT1.PRN in the current directory or a print command. What the terminal
// and the scripted front ends run the program on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "machine/host.h"
#include "machine/pc.h"
#include "os/dos_files.h"

namespace os {

struct HostedPcConfig {
  bool monochrome = false;  // a monochrome adapter starts in mode 7
  uint8_t modelByte = 0xFC;
  FileSystemConfig files;
  // The print command (ChoosePrinterCommand); empty: the printer is the file LPT1.PRN.
  std::string printerCommand;
  // The running executable's own directory, first on the print command's PATH (empty:
  // PATH as it is).
  std::filesystem::path executableDir;
};

// The printer's destination for a print command, or LPT1.PRN in dir when there is none.
// executableDir: first on the command's PATH (HostedPcConfig).
std::unique_ptr<machine::PrintDestination> MakePrintDestination(
    const std::string& command, const std::filesystem::path& dir, StopCheck stop,
    const std::filesystem::path& executableDir = {});

class HostedPc {
 public:
  HostedPc(machine::Host& host, HostedPcConfig config);
  HostedPc(const HostedPc&) = delete;
  HostedPc& operator=(const HostedPc&) = delete;

  machine::Pc& Pc() { return pc_; }
  const machine::Pc& Pc() const { return pc_; }
  const DosFiles& Files() const { return files_; }

 private:
  DosFiles files_;
  std::unique_ptr<machine::PrintDestination> printer_;
  machine::Pc pc_;
};

}  // namespace os
