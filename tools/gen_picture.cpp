// gen_picture SOURCE OUTPUT: writes the desk calendar picture from its UTF-8 source.
#include "generator_io.h"
#include "picture_source.h"

int main(int argc, char** argv) {
  return datagen::RunSingleOutputGenerator("gen_picture", argc, argv, datagen::CompilePicture);
}
