#pragma once
// Fuzz entry for the number check of the input fields.
#include "fuzz/fuzz_machine.h"

namespace fuzz {

// The input, cut to 255 characters, checked by PruZahl as a whole number of both bounds and
// as a real number, each result held against properties that any right answer has.
void FuzzNumberCheck(Bytes data);

}  // namespace fuzz
