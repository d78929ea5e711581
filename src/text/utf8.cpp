/*
 * Decodes strict UTF-8 byte by byte and encodes code points back. Start takes a lead byte and sets
 * how many continuation bytes must follow and the range of the next one; Feed checks each further
 * byte against that range and shifts its six bits in. DecodeUtf8 runs a fresh decoder from a
 * position in a string, and IsValidUtf8 repeats that to the end.
 */
#include "text/utf8.h"

namespace text {

namespace {

constexpr uint8_t kContinuationLow = 0x80;
constexpr uint8_t kContinuationHigh = 0xBF;
constexpr uint8_t kContinuationBits = 0x3F;

}  // namespace

Utf8Decoder::Step Utf8Decoder::Feed(uint8_t byte) {
  if (needed_ == 0) return Start(byte);
  if (byte < lowest_ || byte > highest_) {
    Reset();
    return {Outcome::kBrokenOff};
  }
  // For E2 82 AC the lead byte leaves 02h, the second byte makes it 82h and the third 20ACh, the
  // euro sign.
  bits_ = bits_ << 6 | (byte & kContinuationBits);
  // Only the second byte can have a narrowed range; without this, E0 A0 80 would fail at its last
  // byte.
  lowest_ = kContinuationLow;
  highest_ = kContinuationHigh;
  if (--needed_ > 0) return {Outcome::kPending};
  return {Outcome::kCharacter, bits_};
}

// The lead byte decides the length and, for E0, ED, F0 and F4, the range of the second
// byte that rules out overlong forms, surrogates and code points past U+10FFFF. C0 and C1
// could begin only overlong forms of two bytes.
Utf8Decoder::Step Utf8Decoder::Start(uint8_t byte) {
  if (byte < 0x80) return {Outcome::kCharacter, byte};
  // Undoes a narrowed range left by a character that was broken off, since Reset clears needed_
  // alone.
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
  } else {
    return {Outcome::kInvalid};
  }
  return {Outcome::kPending};
}

std::optional<char32_t> DecodeUtf8(std::string_view utf8, std::size_t& pos) {
  const std::size_t start = pos;
  Utf8Decoder decoder;
  for (std::size_t i = start; i < utf8.size(); ++i) {
    const Utf8Decoder::Step step = decoder.Feed(static_cast<uint8_t>(utf8[i]));
    if (step.outcome == Utf8Decoder::Outcome::kCharacter) {
      pos = i + 1;
      return step.character;
    }
    if (step.outcome != Utf8Decoder::Outcome::kPending) break;
  }
  // Reached by a bad byte and by a text that ends within a character. For E2 82 41 successive
  // calls give nothing, nothing and then "A".
  pos = start + 1;
  return std::nullopt;
}

bool IsValidUtf8(std::string_view utf8) {
  // The loop ends because each call moves pos on by at least one; an empty text is valid.
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!DecodeUtf8(utf8, pos)) return false;
  }
  return true;
}

// ch is not checked: it must be a code point up to U+10FFFF and no surrogate. U+00FC becomes C3
// BC, from FCh >> 6 = 3 and FCh & 3Fh = 3Ch.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

}  // namespace text
