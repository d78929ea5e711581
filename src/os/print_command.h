#pragma once
// The printer as a print command: each print job goes to the command's standard input as
// it is printed (see ChildProcess), and the command's end tells whether the job succeeded.
//
// The command runs in the directory this process was in at the printer's start, held by a
// descriptor, so it is that directory even after it was moved or another took its name.
// It runs with the job described in its environment (job_environment.h) and a PATH that
// starts with the running program's own directory, so a filter installed beside the
// program is found wherever PATH points; the readiness check looks the command's program
// up on the same PATH.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/print_destination.h"
#include "os/file_descriptor.h"

namespace os {

class ChildProcess;

// The environment variable that names the print command.
inline constexpr const char* kPrinterVariable = "TAVO_PRINTER";

// The print command in force: the option's value when one was given, else the variable's
// (null: not set). Empty, or only blanks: none, the printer is the file.
std::string ChoosePrinterCommand(const std::optional<std::string>& option, const char* variable);

class PrintCommand : public machine::PrintDestination {
 public:
  // command: run by /bin/sh -c for every job; dir: where it runs (opened now); pathFirst:
  // the directory put first on the command's PATH (empty: PATH as it is).
  PrintCommand(std::string command, const std::filesystem::path& dir,
               const std::filesystem::path& pathFirst = {});
  ~PrintCommand() override;
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;

  // The next job's description, for its command's environment.
  void DescribeJob(const machine::PrintJobInfo& info) override;
  // Switched on while the command's program can be run, or a job is being written.
  bool Ready() const override;
  void Write(std::string_view bytes) override;
  // Closes the command's input; the command may still be running.
  void EndJob() override;
  bool JobRunning() const override;
  bool WaitForJob(int timeoutMs) override;
  // Ends the running command at once.
  void CancelJob() override;
  std::optional<machine::PrintJobFailure> TakeJobFailure() override;

 private:
  void StartJob();

  std::string command_;
  std::filesystem::path dir_;  // for messages: the directory's name at the start
  FileDescriptor dirFd_;
  int dirError_ = 0;  // why the directory could not be opened at the start
  std::string path_;
  std::optional<machine::PrintJobInfo> description_;
  std::unique_ptr<ChildProcess> job_;
  std::optional<machine::PrintJobFailure> startFailure_;
  bool jobOpen_ = false;  // between the first byte and the end of a job
};

}  // namespace os
