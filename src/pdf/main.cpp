// tavo-pdf: one print job of tavo, code page 437 text, as a PDF.
#include <string>
#include <vector>

#include "pdf/filter.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return pdf::RunTavoPdf(args);
}
