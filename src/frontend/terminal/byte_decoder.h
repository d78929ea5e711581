#pragma once
// Turns the bytes a terminal sends into Unicode characters of the terminal's character
// set: UTF-8, or a single-byte set given by the characters of its bytes 80h to FFh (the
// lower half is ASCII in every set a terminal runs with). Pure and total: each byte
// completes a character, continues one, or is dropped. An invalid byte ends the sequence
// it breaks into and is then read anew, so it never takes a valid character with it; UTF-8
// is read strictly (text/utf8.h).
#include <array>
#include <cstdint>
#include <optional>

#include "text/utf8.h"

namespace frontend::terminal {

class ByteDecoder {
 public:
  // The characters of bytes 80h to FFh; kNoCharacter where the set has none.
  using UpperHalf = std::array<char32_t, 128>;
  static constexpr char32_t kNoCharacter = 0xFFFFFFFF;

  static ByteDecoder Utf8() { return ByteDecoder(); }
  static ByteDecoder SingleByte(const UpperHalf& upperHalf);

  // The character that this byte completes, if any.
  std::optional<char32_t> Feed(uint8_t byte);
  // A multibyte character has begun and waits for its next byte.
  bool Pending() const { return utf8_.Pending(); }
  // Drops a begun character.
  void Reset() { utf8_.Reset(); }

 private:
  ByteDecoder() = default;

  bool singleByte_ = false;
  UpperHalf upperHalf_{};
  text::Utf8Decoder utf8_;
};

}  // namespace frontend::terminal
