#include "frontend/terminal/byte_decoder.h"

namespace frontend::terminal {

namespace {

constexpr uint8_t kFirstUpper = 0x80;
constexpr uint8_t kContinuationLow = 0x80;
constexpr uint8_t kContinuationHigh = 0xBF;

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
  if (needed_ == 0) return StartUtf8(byte);
  if (byte < lowest_ || byte > highest_) {
    Reset();  // the character is broken off; the byte may begin another
    return StartUtf8(byte);
  }
  bits_ = bits_ << 6 | (byte & 0x3F);
  lowest_ = kContinuationLow;
  highest_ = kContinuationHigh;
  if (--needed_ > 0) return std::nullopt;
  return bits_;
}

// The lead byte decides the length and, for E0, ED, F0 and F4, the range of the second
// byte that rules out overlong forms, surrogates and code points past U+10FFFF.
std::optional<char32_t> ByteDecoder::StartUtf8(uint8_t byte) {
  if (byte < 0x80) return byte;
  lowest_ = kContinuationLow;
  highest_ = kContinuationHigh;
  if (byte >= 0xC2 && byte <= 0xDF) {
    needed_ = 1;
    bits_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    needed_ = 2;
    bits_ = byte & 0x0F;
    if (byte == 0xE0) lowest_ = 0xA0;
    if (byte == 0xED) highest_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    needed_ = 3;
    bits_ = byte & 0x07;
    if (byte == 0xF0) lowest_ = 0x90;
    if (byte == 0xF4) highest_ = 0x8F;
  }
  return std::nullopt;  // a lead byte, or one that no character begins with (dropped)
}

}  // namespace frontend::terminal
