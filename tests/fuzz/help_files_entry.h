#pragma once
// Fuzz entry for the help files "TAVOHELP.IND" and "TAVOHELP.DAT" read by the help viewer.
#include "fuzz/fuzz_machine.h"

namespace fuzz {

// The input holds three parts separated by zero bytes: the keys typed in the viewer (see
// KeysFromBytes, at most 16), the index file and the help text file. The viewer opens with
// the topic "Index"; after it closes it opens once more, now with the full file names.
void FuzzHelpFiles(Bytes data);

}  // namespace fuzz
