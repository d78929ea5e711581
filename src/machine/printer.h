#pragma once
// The parallel printer LPT1 of the emulated PC: the port that the BIOS printer service
// (interrupt 17h) reports on and that takes the printed bytes. The bytes go on to the
// printer's destination (see PrintDestination), which the front end chooses.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/print_destination.h"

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
  explicit Printer(PrintDestination& destination) : destination_(destination) {}
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Port 0 is ready while its destination is; other ports have no printer. A status set for
  // a port replaces that rule until it is cleared.
  uint8_t Status(uint16_t port) const;
  void SetStatus(uint16_t port, std::optional<uint8_t> status);

  // Describes the job that the next bytes begin (see PrintJobInfo).
  void DescribeJob(const PrintJobInfo& info) { destination_.DescribeJob(info); }
  // Sends bytes to the printer; the first bytes of a job begin it.
  void Write(std::string_view bytes) { destination_.Write(bytes); }
  // Ends the job (at the end of each calendar pass and on a break-off).
  void Flush() { destination_.EndJob(); }

  // The job that Flush ended is still being printed.
  bool JobRunning() const { return destination_.JobRunning(); }
  // Waits up to timeoutMs for it; true once it is done.
  bool WaitForJob(int timeoutMs) { return destination_.WaitForJob(timeoutMs); }
  // Gives the running job up at once (the user broke it off): no failure.
  void CancelJob() { destination_.CancelJob(); }
  // After the job is done: why it failed, if it did. The job is then done with.
  std::optional<PrintJobFailure> TakeJobFailure() { return destination_.TakeJobFailure(); }

 private:
  static constexpr std::size_t kPorts = 4;
  PrintDestination& destination_;
  std::array<std::optional<uint8_t>, kPorts> override_{};
};

}  // namespace machine
