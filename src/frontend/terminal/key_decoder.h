#pragma once
// Turns what the terminal sends into PC keys. Pure: it is fed the input units that curses
// returns (bytes, and key codes it decoded) and told when the wait for the rest of an escape
// sequence ran out, so every case is tested without a terminal and without sleeping. Bytes
// become characters in the terminal's character set first (ByteDecoder); an invalid byte is
// dropped and never ends the input.
//
// Every input ends as one of: PC keys (at most two: a lone ESC can be followed by the key
// that cut it short), dropped (nothing the PC keyboard could send), or pending (an escape
// sequence or a multibyte character has begun: feed the next input, or call Timeout() when
// none came in time).
// A pending sequence holds at most kMaxSequenceLength characters; a longer one is
// consumed to its end and dropped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/terminal/byte_decoder.h"
#include "frontend/terminal/key_table.h"
#include "machine/scan_codes.h"

namespace frontend::terminal {

// One unit of decoded input: a Unicode character, or a curses key code.
struct TerminalInput {
  bool isKeyCode = false;
  int32_t value = 0;

  static constexpr TerminalInput Character(char32_t ch) {
    return {false, static_cast<int32_t>(ch)};
  }
  static constexpr TerminalInput KeyCode(int code) { return {true, code}; }
};

struct DecodeResult {
  std::array<machine::Key, 2> keys{};
  std::size_t count = 0;
  bool pending = false;

  bool Dropped() const { return count == 0 && !pending; }
};

class KeyDecoder {
 public:
  static constexpr std::size_t kMaxSequenceLength = 16;

  explicit KeyDecoder(ByteDecoder bytes = ByteDecoder::Utf8()) : bytes_(bytes) {}

  // A key code that curses assigned at run time to a capability of kCapabilityKeys.
  void BindKeyCode(int cursesCode, NamedKey key, Modifier modifier);

  // A byte as the terminal sent it.
  DecodeResult FeedByte(uint8_t byte);
  // A character or key code; drops a multibyte character begun by FeedByte.
  DecodeResult Feed(TerminalInput input);
  // The wait for the next input of a pending sequence ran out.
  DecodeResult Timeout();
  bool Pending() const { return state_ != State::kIdle || bytes_.Pending(); }

 private:
  enum class State : uint8_t { kIdle, kEscape, kCsi, kSs3, kLinuxFunction };
  struct Binding {
    int cursesCode;
    NamedKey key;
    Modifier modifier;
  };

  DecodeResult FeedIdle(TerminalInput input);
  DecodeResult FeedEscape(TerminalInput input);
  DecodeResult FeedCsi(char32_t ch);
  DecodeResult FeedSs3(char32_t ch);
  DecodeResult FeedLinuxFunction(char32_t ch);
  // Ends a sequence that the next input does not continue, then decodes that input anew.
  DecodeResult AbortSequence(TerminalInput input);
  DecodeResult FinishCsi(char final) const;
  bool LookUpKeyCode(int cursesCode, NamedKey& key, Modifier& modifier) const;
  void Reset();

  ByteDecoder bytes_;
  State state_ = State::kIdle;
  std::array<char, kMaxSequenceLength> sequence_{};
  std::size_t length_ = 0;
  bool overlong_ = false;
  std::vector<Binding> bindings_;
};

}  // namespace frontend::terminal
