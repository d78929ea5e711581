// tavo-pdf: one print job of tavo, code page 437 text, as a PDF.
#include "pdf/filter.h"

int main(int argc, char** argv) {
  return pdf::RunTavoPdf(argc, argv);
}
