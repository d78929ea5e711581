#pragma once
// The parallel printer LPT1. Without a print command it stands in as the file LPT1.PRN in
// the current directory: raw bytes are appended exactly as sent. With one, each print job
// goes to the command's standard input as it is printed (see ChildProcess). The BIOS
// printer service (interrupt 17h) reports its status byte.
//
// A print job is what the printer receives from its first byte to the Flush that ends a
// calendar or a break-off.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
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

class ChildProcess;

// The environment variable that names the print command.
inline constexpr const char* kPrinterVariable = "TAVO_PRINTER";

// The print command in force: the option's value when one was given, else the variable's
// (null: not set). Empty, or only blanks: none, the printer is the file.
std::string ChoosePrinterCommand(const std::optional<std::string>& option, const char* variable);

// Why a job sent to the print command did not reach it whole.
struct PrintJobFailure {
  enum class Kind {
    kNotStarted,  // the command could not be started (number: errno)
    kExitStatus,  // it exited with a status other than 0 (number)
    kSignal,      // a signal ended it (number)
    kUnread,      // it ended without reading all of the job
    kEndUnknown,  // how it ended could not be learnt (number: errno of the wait)
  };
  Kind kind = Kind::kExitStatus;
  int number = 0;
  std::string errorLine;  // the first line of its error output, raw bytes; may be empty
};

class Printer {
 public:
  // command: the print command, empty for the file; dir: where the command runs.
  explicit Printer(std::filesystem::path file, std::string command = {},
                   std::filesystem::path dir = ".");
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::string& Command() const { return command_; }

  // Port 0 is ready while LPT1.PRN can be opened for appending, or with a print command
  // while its program can be run (or a job is running); other ports have none. A status set
  // for a port replaces that rule until it is cleared.
  uint8_t Status(uint16_t port) const;
  void SetStatus(uint16_t port, std::optional<uint8_t> status);

  // Asked before writing to the device and when a signal interrupts a write: a write to a
  // printer that does not answer ends with the run when a terminating signal comes.
  void SetStopCheck(StopCheck stop) { stop_ = std::move(stop); }

  // Sends bytes to the printer; a failed write to the file is run-time error 101. The first
  // bytes of a job start the print command.
  void Write(std::string_view bytes);
  // Ends the job (at the end of each calendar pass and on a break-off): the file is flushed
  // and closed; the command's input is closed, and the command may still be running.
  void Flush();

  // The job that Flush ended is still with the print command.
  bool JobRunning() const;
  // Waits up to timeoutMs for the command to end; true once it has ended.
  bool WaitForJob(int timeoutMs);
  // Ends the running command at once (the user broke the job off): no failure.
  void CancelJob();
  // After the job has ended: why it failed, if it did. The job is then done with.
  std::optional<PrintJobFailure> TakeJobFailure();

 private:
  bool CanAppend() const;
  void WritePending();
  // Whether the stop check would end the run now.
  bool EndRequested() const;
  void StartJob();

  static constexpr std::size_t kPorts = 4;
  static constexpr std::size_t kBufferBytes = 8 * 1024;
  std::filesystem::path file_;
  std::string command_;
  std::filesystem::path dir_;
  FileDescriptor out_;
  std::string pending_;  // bytes not yet written to the device
  StopCheck stop_;
  std::unique_ptr<ChildProcess> job_;
  std::optional<PrintJobFailure> startFailure_;
  bool jobOpen_ = false;  // between the first byte and the Flush of a command's job
  std::array<std::optional<uint8_t>, kPorts> override_{};
};

}  // namespace machine
