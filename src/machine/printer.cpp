#include "machine/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "machine/child_process.h"
#include "machine/command_lookup.h"
#include "machine/halt.h"

namespace machine {

std::string ChoosePrinterCommand(const std::optional<std::string>& option, const char* variable) {
  std::string command = option ? *option : std::string(variable != nullptr ? variable : "");
  if (command.find_first_not_of(" \t\n") == std::string::npos) command.clear();
  return command;
}

Printer::Printer(std::filesystem::path file, std::string command, std::filesystem::path dir)
    : file_(std::move(file)), command_(std::move(command)), dir_(std::move(dir)) {}

Printer::~Printer() {
  // What is still held back goes out, unless the run ends on a terminating signal: then it
  // does not wait for a printer that may not answer.
  if (!out_.IsOpen() || pending_.empty() || EndRequested()) return;
  if (::write(out_.Get(), pending_.data(), pending_.size()) < 0) {
    // Nothing more can be done about it at the end of the run.
  }
}

bool Printer::EndRequested() const {
  try {
    if (stop_) stop_();
  } catch (...) {
    return true;
  }
  return false;
}

uint8_t Printer::Status(uint16_t port) const {
  if (port < kPorts && override_[port]) return *override_[port];
  if (port != 0) return printer_status::kNoPrinter;
  if (out_.IsOpen() || jobOpen_) return printer_status::kReady;
  if (!command_.empty()) {
    return CommandRunnable(command_, dir_) ? printer_status::kReady : printer_status::kOffline;
  }
  return CanAppend() ? printer_status::kReady : printer_status::kOffline;
}

// Whether LPT1.PRN could be opened for appending, without creating it: an existing file
// must be a writable regular file, a missing one needs a writable directory. A dangling
// symbolic link is a printer that is not there, whatever it points to.
bool Printer::CanAppend() const {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  if (std::filesystem::exists(status)) {
    return std::filesystem::is_regular_file(status) || std::filesystem::is_character_file(status)
               ? ::access(file_.c_str(), W_OK) == 0
               : false;
  }
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(file_, ec))) return false;
  const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

void Printer::SetStatus(uint16_t port, std::optional<uint8_t> status) {
  if (port < kPorts) override_[port] = status;
}

void Printer::StartJob() {
  // A job still with the command from before is given up: a new one begins.
  job_.reset();
  startFailure_.reset();
  jobOpen_ = true;
  try {
    job_ = std::make_unique<ChildProcess>(command_, dir_);
  } catch (const std::system_error& error) {
    startFailure_ =
        PrintJobFailure{PrintJobFailure::Kind::kNotStarted, error.code().value(), error.what()};
  }
}

void Printer::Write(std::string_view bytes) {
  if (!command_.empty()) {
    if (!jobOpen_) StartJob();
    if (job_) job_->Write(bytes);
    return;
  }
  if (!out_.IsOpen()) {
    out_ = Open(file_, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666, stop_);
    if (!out_.IsOpen()) throw RuntimeError(RuntimeErrorCode::kWriteError);
  }
  pending_.append(bytes);
  if (pending_.size() >= kBufferBytes) WritePending();
}

void Printer::WritePending() {
  const bool written = WriteAll(out_, pending_, stop_);
  pending_.clear();
  if (!written) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

void Printer::Flush() {
  if (!command_.empty()) {
    if (job_) job_->CloseInput();
    jobOpen_ = false;
    return;
  }
  if (!out_.IsOpen()) return;
  const bool written = WriteAll(out_, pending_, stop_);
  pending_.clear();
  const bool closed = out_.Close();
  if (!written || !closed) throw RuntimeError(RuntimeErrorCode::kWriteError);
}

bool Printer::JobRunning() const {
  return job_ != nullptr && !job_->Ended();
}

bool Printer::WaitForJob(int timeoutMs) {
  return job_ == nullptr || job_->Pump(timeoutMs);
}

void Printer::CancelJob() {
  job_.reset();
  startFailure_.reset();
  jobOpen_ = false;
}

std::optional<PrintJobFailure> Printer::TakeJobFailure() {
  std::optional<PrintJobFailure> failure = std::move(startFailure_);
  startFailure_.reset();
  if (job_ == nullptr || !job_->Ended()) return failure;
  const ChildEnd& end = job_->End();
  const std::string errorLine = job_->FirstErrorLine();
  using Kind = PrintJobFailure::Kind;
  if (end.waitError != 0) {
    failure = PrintJobFailure{Kind::kEndUnknown, end.waitError, errorLine};
  } else if (end.exited && end.code != 0) {
    failure = PrintJobFailure{Kind::kExitStatus, end.code, errorLine};
  } else if (!end.exited) {
    failure = PrintJobFailure{Kind::kSignal, end.signal, errorLine};
  } else if (end.leftInputUnread) {
    failure = PrintJobFailure{Kind::kUnread, 0, errorLine};
  }
  job_.reset();
  return failure;
}

}  // namespace machine
