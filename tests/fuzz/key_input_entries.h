#pragma once
// Fuzz entries for the two ways keys come in: the terminal's input decoded into PC keys,
// and the key notation of scripted runs.
#include "fuzz/fuzz_machine.h"

namespace fuzz {

// The input as a stream of terminal input units (see the encoding in the source) fed to
// the key decoder, each result held against the decoder's contract; then the input as raw
// terminal bytes, in UTF-8 and in ISO-8859-1, after which a key sent must arrive.
void FuzzKeyDecoder(Bytes data);
// The input parsed as key notation; what was parsed must print and parse back to the same
// items, and a short program on a scripted machine takes the keys with its directives.
void FuzzKeyNotation(Bytes data);

}  // namespace fuzz
