#pragma once
// UTF-8 at the edges of the program: the terminal, key scripts, the error output of a print
// command, the PDF and the build-time generators of the data files.
//
// It is read strictly. A valid sequence is the shortest form of a code point up to U+10FFFF
// that is no surrogate; overlong forms (C0 80, C1 84, E0 80 80, ...), surrogates (ED A0 80
// to ED BF BF), code points past U+10FFFF, the lead bytes F5h to FFh, continuation bytes
// without a lead byte and sequences cut short are invalid.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Reads UTF-8 one byte at a time, as a terminal sends it.
class Utf8Decoder {
 public:
  enum class Outcome {
    kCharacter,  // the byte ends a character
    kPending,    // the byte begins or continues a character
    kInvalid,    // the byte begins no character and is dropped
    // The byte cannot continue the character begun: that character is dropped, the byte is
    // not read (it may begin another).
    kBrokenOff,
  };
  struct Step {
    Outcome outcome = Outcome::kInvalid;
    char32_t character = 0;  // with kCharacter
  };

  Step Feed(uint8_t byte);
  // A character has begun and waits for its next byte.
  bool Pending() const { return needed_ > 0; }
  // Drops a begun character.
  void Reset() { needed_ = 0; }

 private:
  Step Start(uint8_t byte);

  // The character begun: continuation bytes still needed, the bits so far, and the range
  // the next byte must lie in.
  int needed_ = 0;
  char32_t bits_ = 0;
  uint8_t lowest_ = 0x80;
  uint8_t highest_ = 0xBF;
};

// The character at pos, pos moved past it. An invalid byte gives nothing and pos moves past
// that byte alone, so that each invalid byte is one fault and a valid character after a
// sequence cut short is read as it is.
std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos);

// Whether the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view utf8);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace text
