#pragma once
// The whole of tavo-pdf: the command line, the job, the font, the layout and the PDF.
// Messages go to standard error, one line each, prefixed "tavo-pdf: ".
#include <string>
#include <vector>

namespace pdf {

// Runs the command with its arguments (without the program name); returns the exit code.
int RunTavoPdf(const std::vector<std::string>& args);

}  // namespace pdf
