#include "fuzz/key_input_entries.h"

#include <sstream>
#include <string>

#include "frontend/terminal/key_decoder.h"
#include "frontend/terminal/key_table.h"
#include "machine/video_bios.h"

namespace fuzz {

namespace {

using frontend::terminal::ByteDecoder;
using frontend::terminal::DecodeResult;
using frontend::terminal::KeyDecoder;
using frontend::terminal::TerminalInput;

// The encoding of terminal input units:
//   FF        the wait for the rest of a sequence ran out
//   FE hi lo  the curses key code hi * 256 + lo
//   FD a b c  the character (a * 65536 + b * 256 + c) & 1FFFFFh
//   other     the character of that value (U+0000 ... U+00FC)
constexpr uint8_t kTimeoutByte = 0xFF;
constexpr uint8_t kKeyCodeByte = 0xFE;
constexpr uint8_t kWideCharacterByte = 0xFD;
constexpr int kFirstBoundCode = 0x400;  // beyond the fixed key codes of curses
constexpr char32_t kCharacterMask = 0x1FFFFF;

// The run-time key codes bound as the terminal front end binds them.
void BindCapabilityKeys(KeyDecoder& decoder) {
  int code = kFirstBoundCode;
  for (const auto& row : frontend::terminal::CapabilityKeys()) {
    decoder.BindKeyCode(code++, row.key, row.modifier);
  }
}

void CheckResult(const KeyDecoder& decoder, const DecodeResult& result, bool timedOut) {
  Check(result.count <= result.keys.size(), "more keys than the result holds");
  Check(result.pending == decoder.Pending(), "the result and the decoder disagree on pending");
  if (timedOut) Check(!decoder.Pending(), "still pending after the wait ran out");
  if (result.pending) Check(result.count <= 1, "two keys and a pending sequence");
  for (std::size_t i = 0; i < result.count; ++i) {
    const auto& key = result.keys[i];
    Check(!key.extended || key.code != 0, "an extended key with scan code 0");
    Check(key.extended || key.code != 0,
          "a plain key of code 0, which would start an extended key");
  }
}

// ISO-8859-1, the single-byte set that has a character for every byte.
ByteDecoder Latin1() {
  ByteDecoder::UpperHalf upper{};
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(0x80 + i);
  return ByteDecoder::SingleByte(upper);
}

// A key typed after some input, as the terminal's bytes, and the PC key it must give. In
// UTF-8 the key comes after a broken character: an invalid byte or a lead byte cut short.
struct SentKey {
  std::string_view utf8;
  std::string_view latin1;
  machine::Key key;
};
constexpr SentKey kSentKeys[] = {
    {"\xff"
     "a",
     "a", machine::Key::Plain('a')},
    {"\xe2\x95\r", "\r", machine::Key::Plain(13)},
    {"\xf0\x9f\x98\xc3\xbc", "\xfc", machine::Key::Plain(0x81)},  // u umlaut
};

// The input as raw terminal bytes, as a paste of anything brings them: once the wait for the
// rest of a sequence has run out, whatever came before, each key sent next arrives as
// itself and alone.
void FeedRawBytes(std::string_view bytes, ByteDecoder charset, bool utf8) {
  KeyDecoder decoder(charset);
  BindCapabilityKeys(decoder);
  for (const char byte : bytes) {
    CheckResult(decoder, decoder.FeedByte(static_cast<uint8_t>(byte)), false);
  }
  for (const SentKey& sent : kSentKeys) {
    CheckResult(decoder, decoder.Timeout(), true);
    std::size_t count = 0;
    bool arrived = false;
    for (const char byte : utf8 ? sent.utf8 : sent.latin1) {
      const DecodeResult result = decoder.FeedByte(static_cast<uint8_t>(byte));
      CheckResult(decoder, result, false);
      count += result.count;
      arrived = result.count == 1 && result.keys[0] == sent.key;
    }
    Check(count == 1 && arrived && !decoder.Pending(),
          "a key sent after raw bytes did not arrive as itself");
  }
}

// The bytes of the input one at a time; past the end, zeros.
class InputStream {
 public:
  explicit InputStream(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  uint8_t Next() { return AtEnd() ? 0 : static_cast<uint8_t>(bytes_[pos_++]); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

void CheckRoundTrip(const std::vector<frontend::ScriptItem>& items) {
  std::ostringstream printed;
  for (const frontend::ScriptItem& item : items) printed << item;
  const frontend::ParsedScript again = frontend::ParseKeyNotation(printed.str());
  if (!again.Ok()) Fail("printed items do not parse: " + printed.str());
  if (again.items != items) Fail("printed items parse to other items: " + printed.str());
}

// Takes keys on timed polls, as the program's polling loops do, and reads the printer
// status of every port in between.
int TakeKeys(machine::Pc& pc) {
  constexpr int kPolls = 64;
  constexpr int kPollMs = 10;
  for (int i = 0; i < kPolls; ++i) {
    while (pc.KeyWaiting(kPollMs)) pc.ReadKeyCode();
    machine::Registers regs;
    regs.set_ah(0x02);
    regs.dx = static_cast<uint16_t>(i % 4);
    pc.Interrupt(0x17, regs);
  }
  return 0;
}

}  // namespace

void FuzzKeyDecoder(Bytes data) {
  KeyDecoder decoder;
  BindCapabilityKeys(decoder);
  InputStream in(AsText(data));
  while (!in.AtEnd()) {
    const uint8_t byte = in.Next();
    if (byte == kTimeoutByte) {
      CheckResult(decoder, decoder.Timeout(), true);
      continue;
    }
    TerminalInput input = TerminalInput::Character(byte);
    if (byte == kKeyCodeByte) {
      const int high = in.Next();
      input = TerminalInput::KeyCode(high * 256 + in.Next());
    } else if (byte == kWideCharacterByte) {
      char32_t ch = 0;
      for (int i = 0; i < 3; ++i) ch = ch << 8 | in.Next();
      input = TerminalInput::Character(ch & kCharacterMask);
    }
    CheckResult(decoder, decoder.Feed(input), false);
  }
  CheckResult(decoder, decoder.Timeout(), true);
  FeedRawBytes(AsText(data), ByteDecoder::Utf8(), true);
  FeedRawBytes(AsText(data), Latin1(), false);
}

void FuzzKeyNotation(Bytes data) {
  const frontend::ParsedScript parsed = frontend::ParseKeyNotation(AsText(data));
  if (parsed.error) {
    Check(parsed.error->line >= 1 && parsed.error->column >= 1, "error position below 1");
    Check(!parsed.error->message.empty(), "an error without a message");
  }
  CheckRoundTrip(parsed.items);
  std::size_t keys = 0;
  for (const frontend::ScriptItem& item : parsed.items) {
    keys += std::holds_alternative<machine::Key>(item) ? 1 : 0;
  }
  frontend::ScriptMachine machine(parsed.items, frontend::MakeDate(1993, 3, 5), WorkDirConfig());
  machine.Run(TakeKeys);
  Check(machine.Host().KeysDelivered() <= keys, "more keys delivered than the script holds");
}

}  // namespace fuzz
