#pragma once
// The whole of tavo-pdf: the command line, the job, the font, the layout and the PDF.
// Messages go to standard error, one line each, prefixed "tavo-pdf: ".

namespace pdf {

// Runs the command with its arguments (argv[0] is the program); returns the exit code.
int RunTavoPdf(int argc, char** argv);

}  // namespace pdf
