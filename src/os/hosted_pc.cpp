/*
 * Builds the emulated PC from the host's files, a printer (the configured command, or else the
 * file LPT1.PRN) and the machine that uses both.
 */
#include "os/hosted_pc.h"

#include "os/print_command.h"
#include "os/printer_file.h"

namespace os {

std::unique_ptr<machine::PrintDestination> MakePrintDestination(
    const std::string& command, const std::filesystem::path& dir, StopCheck stop,
    const std::filesystem::path& executableDir) {
  if (!command.empty()) return std::make_unique<PrintCommand>(command, dir, executableDir);
  return std::make_unique<PrinterFile>(dir / "LPT1.PRN", std::move(stop));
}

// Members are initialised in the order of their declaration, so files_ has to be declared before
// printer_, and printer_ before pc_.
HostedPc::HostedPc(machine::Host& host, HostedPcConfig config)
    : files_(config.files, [&host] { host.CheckStop(); }),
      printer_(MakePrintDestination(config.printerCommand, config.files.currentDir, files_.Stop(),
                                    config.executableDir)),
      pc_(host, machine::PcConfig{config.monochrome, config.modelByte}, files_, *printer_) {}

}  // namespace os
