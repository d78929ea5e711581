#pragma once
// Runs a program as a child process for a test: its standard input from bytes, its
// standard output and error captured whole, its exit status.
#include <ostream>
#include <string>
#include <vector>

namespace pdf_test {

struct ProcessResult {
  int exitCode = -1;  // -1: ended by a signal (signal holds it)
  int signal = 0;
  long peakRssKb = 0;  // the most memory the child held at once (getrusage's ru_maxrss)
  std::string out;
  std::string err;
};
std::ostream& operator<<(std::ostream& os, const ProcessResult& result);

// Runs argv[0] (looked up on PATH) with argv and input on its standard input; throws
// std::runtime_error when it cannot be started.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "");

}  // namespace pdf_test
