/*
 * Decodes terminal input one byte at a time, through a table for single-byte sets and through the
 * UTF-8 decoder otherwise.
 */
#include "frontend/terminal/byte_decoder.h"

namespace frontend::terminal {

namespace {

constexpr uint8_t kFirstUpper = 0x80;

using Outcome = text::Utf8Decoder::Outcome;

}  // namespace

ByteDecoder ByteDecoder::SingleByte(const UpperHalf& upperHalf) {
  ByteDecoder decoder;
  decoder.singleByte_ = true;
  decoder.upperHalf_ = upperHalf;
  return decoder;
}

std::optional<char32_t> ByteDecoder::Feed(uint8_t byte) {
  if (singleByte_) {
    if (byte < kFirstUpper) return byte;
    const char32_t ch = upperHalf_[byte - kFirstUpper];
    if (ch == kNoCharacter) return std::nullopt;
    return ch;
  }
  text::Utf8Decoder::Step step = utf8_.Feed(byte);
  // The character is broken off; the byte may begin another.
  if (step.outcome == Outcome::kBrokenOff) step = utf8_.Feed(byte);
  if (step.outcome != Outcome::kCharacter) return std::nullopt;
  return step.character;
}

}  // namespace frontend::terminal
