#pragma once
// The parallel printer LPT1, standing in as the file LPT1.PRN in the current directory:
// raw bytes are appended exactly as sent. The BIOS printer service (interrupt 17h)
// reports its status byte.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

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

  // Sends bytes to the printer; a failed write is run-time error 101.
  void Write(std::string_view bytes);
  // Flushes and closes the device file (at the end of each calendar and on a break-off).
  void Flush();

 private:
  bool CanAppend() const;

  static constexpr std::size_t kPorts = 4;
  std::filesystem::path file_;
  std::ofstream out_;
  std::array<std::optional<uint8_t>, kPorts> override_{};
};

}  // namespace machine
