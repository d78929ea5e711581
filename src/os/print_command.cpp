/*
 * Runs one child process per print job and turns its end into a failure report. The first Write
 * starts the process, later ones feed it, and EndJob closes its input; WaitForJob then pumps it
 * until TakeJobFailure can collect the result. jobOpen_ marks only the writing phase, while job_
 * stays until its result is taken, it is cancelled or a new job starts.
 */
#include "os/print_command.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "os/child_process.h"
#include "os/command_lookup.h"
#include "os/job_environment.h"

extern char** environ;

namespace os {

using machine::PrintJobFailure;

std::string ChoosePrinterCommand(const std::optional<std::string>& option, const char* variable) {
  std::string command = option ? *option : std::string(variable != nullptr ? variable : "");
  if (command.find_first_not_of(" \t\n") == std::string::npos) command.clear();
  return command;
}

// dirError_ is declared after dirFd_, so errno is read after the open. A failure does not throw
// here but is reported by the job that meets it.
PrintCommand::PrintCommand(std::string command, const std::filesystem::path& dir,
                           const std::filesystem::path& pathFirst)
    : command_(std::move(command)),
      dir_(dir),
      dirFd_(::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
      dirError_(dirFd_.IsOpen() ? 0 : errno),
      path_(CommandSearchPath(pathFirst)) {}

// Defined here because destroying the unique_ptr needs the complete ChildProcess type.
PrintCommand::~PrintCommand() = default;

void PrintCommand::DescribeJob(const machine::PrintJobInfo& info) {
  if (!jobOpen_) description_ = info;
}

bool PrintCommand::Ready() const {
  return jobOpen_ || (dirFd_.IsOpen() && CommandRunnable(command_, dirFd_.Get(), path_));
}

void PrintCommand::StartJob() {
  // A job still with the command from before is given up: a new one begins.
  job_.reset();
  startFailure_.reset();
  // Set even if the start then fails, so further bytes of this job are dropped instead of starting
  // the command again at each Write.
  jobOpen_ = true;
  const std::optional<machine::PrintJobInfo> description = std::move(description_);
  // A moved-from optional still counts as set; without the reset the next job would inherit this
  // description.
  description_.reset();
  using Kind = PrintJobFailure::Kind;
  const auto directoryFailure = [this](int error) {
    return PrintJobFailure{Kind::kNoDirectory, error, dir_.string() + ": " + std::strerror(error),
                           command_};
  };
  if (!dirFd_.IsOpen()) {
    startFailure_ = directoryFailure(dirError_);
    return;
  }
  try {
    job_ = std::make_unique<ChildProcess>(command_, dirFd_.Get(),
                                          JobEnvironment(environ, path_, description));
  } catch (const WorkingDirectoryError& error) {
    startFailure_ = directoryFailure(error.code().value());
  } catch (const std::system_error& error) {
    startFailure_ =
        PrintJobFailure{Kind::kNotStarted, error.code().value(), error.what(), command_};
  }
}

void PrintCommand::Write(std::string_view bytes) {
  if (!jobOpen_) StartJob();
  if (job_) job_->Write(bytes);
}

void PrintCommand::EndJob() {
  if (job_) job_->CloseInput();
  jobOpen_ = false;
}

bool PrintCommand::JobRunning() const {
  return !jobOpen_ && job_ != nullptr && !job_->Ended();
}

bool PrintCommand::WaitForJob(int timeoutMs) {
  return job_ == nullptr || job_->Pump(timeoutMs);
}

void PrintCommand::CancelJob() {
  job_.reset();
  startFailure_.reset();
  jobOpen_ = false;
}

std::optional<PrintJobFailure> PrintCommand::TakeJobFailure() {
  std::optional<PrintJobFailure> failure = std::move(startFailure_);
  startFailure_.reset();
  // A command still running is kept for a later call.
  if (job_ == nullptr || !job_->Ended()) return failure;
  const ChildEnd& end = job_->End();
  const std::string errorLine = job_->FirstErrorLine();
  using Kind = PrintJobFailure::Kind;
  // The order matters: without a known end there is no status to judge, and unread input counts
  // only after exit status 0.
  if (end.waitError != 0) {
    failure = PrintJobFailure{Kind::kEndUnknown, end.waitError, errorLine, command_};
  } else if (end.exited && end.code != 0) {
    failure = PrintJobFailure{Kind::kExitStatus, end.code, errorLine, command_};
  } else if (!end.exited) {
    failure = PrintJobFailure{Kind::kSignal, end.signal, errorLine, command_};
  } else if (end.leftInputUnread) {
    failure = PrintJobFailure{Kind::kUnread, 0, errorLine, command_};
  }
  // Dropped once its end is read, so a failure is reported only once.
  job_.reset();
  return failure;
}

}  // namespace os
