#pragma once
// The printer as a print command: each print job goes to the command's standard input as
// it is printed (see ChildProcess), and the command's end tells whether the job succeeded.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/print_destination.h"

namespace os {

class ChildProcess;

// The environment variable that names the print command.
inline constexpr const char* kPrinterVariable = "TAVO_PRINTER";

// The print command in force: the option's value when one was given, else the variable's
// (null: not set). Empty, or only blanks: none, the printer is the file.
std::string ChoosePrinterCommand(const std::optional<std::string>& option, const char* variable);

class PrintCommand : public machine::PrintDestination {
 public:
  // command: run by /bin/sh -c for every job; dir: where it runs.
  PrintCommand(std::string command, std::filesystem::path dir);
  ~PrintCommand() override;
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;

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
  std::filesystem::path dir_;
  std::unique_ptr<ChildProcess> job_;
  std::optional<machine::PrintJobFailure> startFailure_;
  bool jobOpen_ = false;  // between the first byte and the end of a job
};

}  // namespace os
