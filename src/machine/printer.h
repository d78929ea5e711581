#pragma once
// The parallel printer LPT1, standing in as the file LPT1.PRN in the current directory:
// raw bytes are appended exactly as sent. The BIOS printer service (interrupt 17h)
// reports its status byte.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "machine/file_descriptor.h"

namespace machine {

// Printer status bits as interrupt 17h returns them in AH. The busy line is active low:
// bit 7 set means "not busy".
namespace printer_status {
inline constexpr uint8_t kTimeout = 0x01;
inline constexpr uint8_t kIoError = 0x08;
inline constexpr uint8_t kSelected = 0x10;
inline constexpr uint8_t kOutOfPaper = 0x20;
inline constexpr uint8_t kAcknowledge = 0x40;
inline constexpr uint8_t kNotBusy = 0x80;
inline constexpr uint8_t kReady = kNotBusy | kSelected;        // 90h
inline constexpr uint8_t kOffline = kIoError | kTimeout;       // switched off
inline constexpr uint8_t kNoPrinter = kOutOfPaper | kTimeout;  // nothing at the port
}  // namespace printer_status

class Printer {
 public:
  explicit Printer(std::filesystem::path file);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Port 0 is ready while LPT1.PRN can be opened for appending; other ports have none.
  // A status set for a port replaces that rule until it is cleared.
  uint8_t Status(uint16_t port) const;
  void SetStatus(uint16_t port, std::optional<uint8_t> status);

  // Asked before writing to the device and when a signal interrupts a write: a write to a
  // printer that does not answer ends with the run when a terminating signal comes.
  void SetStopCheck(StopCheck stop) { stop_ = std::move(stop); }

  // Sends bytes to the printer; a failed write is run-time error 101.
  void Write(std::string_view bytes);
  // Flushes and closes the device file (at the end of each calendar and on a break-off).
  void Flush();

 private:
  bool CanAppend() const;
  void WritePending();
  // Whether the stop check would end the run now.
  bool EndRequested() const;

  static constexpr std::size_t kPorts = 4;
  std::filesystem::path file_;
  static constexpr std::size_t kBufferBytes = 8 * 1024;
  FileDescriptor out_;
  std::string pending_;  // bytes not yet written to the device
  StopCheck stop_;
  std::array<std::optional<uint8_t>, kPorts> override_{};
};

}  // namespace machine
