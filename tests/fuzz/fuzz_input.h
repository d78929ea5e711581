#pragma once
// Reading a fuzz input: its bytes as text, its parts when it feeds several files, the lines
// of a text file as the readers see them, and the keys it types; and the fault that a
// target's own checks raise.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/script/key_notation.h"

namespace fuzz {

using Bytes = std::span<const uint8_t>;

// A property that a target checks on the reader's result does not hold.
struct Fault : std::logic_error {
  using std::logic_error::logic_error;
};
[[noreturn]] void Fail(const std::string& what);
// Checks that run for every input take a fixed text; a message that must be built is built
// only after the condition has failed, with Fail.
void Check(bool condition, const char* what);

std::string_view AsText(Bytes data);

// The input cut at its first count - 1 zero bytes into count parts; missing parts are empty
// and the last part keeps its zero bytes.
std::vector<std::string_view> SplitParts(std::string_view data, std::size_t count);

// The lines of a text file as the readers see them: a Ctrl-Z ends the file, and a line ends
// with CR LF, LF or CR. Written apart from the machine's own reader, to check readers
// against it.
std::vector<std::string_view> TextLines(std::string_view file);

// Blanks, an optional minus sign and one to maxDigits decimal digits, nothing else.
bool IsPlainInteger(std::string_view line, std::size_t maxDigits);

// Keys typed by the bytes of an input, at most maxKeys: the bytes 1 to 16 stand for the keys
// the dialogs react to (ESC, Enter, paging and cursor keys, F1, ...), every other byte for
// the plain code of that value.
std::vector<frontend::ScriptItem> KeysFromBytes(std::string_view bytes, std::size_t maxKeys);
// A fixed key script of a target, in key notation.
std::vector<frontend::ScriptItem> FixedKeys(std::string_view notation);

}  // namespace fuzz
