// gen_font SOURCE OUTPUT: writes the big-letter font file from its glyph source.
#include "font_source.h"
#include "generator_io.h"

int main(int argc, char** argv) {
  return datagen::RunSingleOutputGenerator("gen_font", argc, argv, datagen::CompileFont);
}
