/*
 * Drives the key decoder with scripted terminal input and compares the PC keys that come out. A
 * script is a list of steps built by Text, Bytes, Key and Wait and joined with +; Decode feeds
 * them one by one to a decoder, which keeps an unfinished escape sequence or multi-byte character
 * between steps. No terminal or clock is read: a Wait step stands for the time running out. It
 * settles a lone ESC, so a script that ends inside a sequence needs one before Pending() can be
 * false.
 */
#include "frontend/terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend::terminal {
namespace {

// A key code as curses might assign it at run time to kLFT5.
constexpr int kRuntimeCtrlLeft = 0x300;

// One step of terminal input: a character, a byte, a curses key code, or the wait running
// out.
struct Step {
  // value is the character, byte or key code; a kTimeout step does not use it.
  enum class Kind { kCharacter, kByte, kKeyCode, kTimeout } kind;
  int value = 0;
};

// These characters are already decoded and go to Feed, not FeedByte. A literal becomes a view that
// ends at its first null, which is why the Ctrl-@ case passes a u32string of length 1.
std::vector<Step> Text(std::u32string_view text) {
  std::vector<Step> steps;
  for (const char32_t ch : text) steps.push_back({Step::Kind::kCharacter, static_cast<int>(ch)});
  return steps;
}
std::vector<Step> Bytes(std::string_view bytes) {
  std::vector<Step> steps;
  for (const char byte : bytes) {
    // The cast keeps the step's value within 0 to 255: 0xC3 is 195 even where char is signed.
    steps.push_back({Step::Kind::kByte, static_cast<int>(static_cast<unsigned char>(byte))});
  }
  return steps;
}
std::vector<Step> Key(int code) {
  return {{Step::Kind::kKeyCode, code}};
}
std::vector<Step> Wait() {
  return {{Step::Kind::kTimeout, 0}};
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

machine::Key P(int code) {
  return machine::Key::Plain(static_cast<uint8_t>(code));
}
machine::Key X(int scanCode) {
  return machine::Key::Extended(static_cast<uint8_t>(scanCode));
}
using Keys = std::vector<machine::Key>;

struct Case {
  const char* name;
  std::vector<Step> input;
  Keys keys;
};

// Feeds the steps and collects the keys; checks on the way that every result is bounded
// and agrees with Pending().
Keys Decode(KeyDecoder& decoder, const std::vector<Step>& steps) {
  Keys keys;
  for (const Step& step : steps) {
    DecodeResult result;
    switch (step.kind) {
      case Step::Kind::kCharacter:
        result = decoder.Feed(TerminalInput::Character(static_cast<char32_t>(step.value)));
        break;
      case Step::Kind::kByte:
        result = decoder.FeedByte(static_cast<uint8_t>(step.value));
        break;
      case Step::Kind::kKeyCode:
        result = decoder.Feed(TerminalInput::KeyCode(step.value));
        break;
      case Step::Kind::kTimeout:
        result = decoder.Timeout();
        break;
    }
    // One step can release a held key along with its own: after ESC, Enter gives P(27) and P(13)
    // together.
    EXPECT_LE(result.count, 2u);
    EXPECT_EQ(result.pending, decoder.Pending());
    keys.insert(keys.end(), result.keys.begin(), result.keys.begin() + result.count);
  }
  return keys;
}

// 0x300 lies above ncurses' KEY_MAX, 0x1FF, so no KEY_ constant names it; the binding is what
// makes it Ctrl-Left, X(115).
KeyDecoder MakeDecoder() {
  KeyDecoder decoder;
  decoder.BindKeyCode(kRuntimeCtrlLeft, NamedKey::kLeft, Modifier::kCtrl);
  return decoder;
}

// ESC is ambiguous until the next step: with a letter it is Alt, so ESC q is X(16); with Enter or
// an umlaut both keys come out; after the wait it is P(27). An unfinished ESC [ is dropped by the
// wait, while ESC O becomes Alt-O, X(24).
TEST(KeyDecoder, TranslatesTerminalKeysToPcKeys) {
  // KEY_F numbers run in banks of twelve: plain, Shift, Ctrl, Ctrl-Shift, Alt. KEY_F(26) is the
  // second key of the third bank, Ctrl-F2. In sequences the modifier parameter is 1 plus Shift 1,
  // Alt 2 and Ctrl 4, so ESC [1;5D is Ctrl-Left, and 6, Ctrl-Shift, counts as Ctrl. An a after an
  // unknown sequence shows that the sequence was consumed to its end and no further.
  const std::vector<Case> cases = {
      {"Enter", Text(U"\r"), {P(13)}},
      {"keypad Enter", Key(KEY_ENTER), {P(13)}},
      {"Ctrl-J stands for Ctrl-Enter", Text(U"\n"), {P(10)}},
      {"Backspace key code", Key(KEY_BACKSPACE), {P(8)}},
      {"Backspace as DEL", Text(U"\x7f"), {P(8)}},
      {"Backspace as Ctrl-H", Text(U"\b"), {P(8)}},
      {"Tab", Text(U"\t"), {P(9)}},
      {"Shift-Tab key code", Key(KEY_BTAB), {X(15)}},
      {"Shift-Tab sequence", Text(U"\x1b[Z"), {X(15)}},
      {"Ctrl-C is a key", Text(U"\x03"), {P(3)}},
      {"Ctrl-S, Ctrl-Q, Ctrl-V, Ctrl-Z", Text(U"\x13\x11\x16\x1a"), {P(19), P(17), P(22), P(26)}},
      {"Ctrl-@ is Ctrl-2", Text(std::u32string(1, U'\0')), {X(3)}},
      {"printable ASCII", Text(U"aZ5~ "), {P('a'), P('Z'), P('5'), P('~'), P(' ')}},
      {"umlauts and sharp s",
       Text(U"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc\u00df"),
       {P(0x84), P(0x94), P(0x81), P(0x8E), P(0x99), P(0x9A), P(0xE1)}},
      {"line drawing typed", Text(U"\u2554"), {P(0xC9)}},
      {"no code page 437 form", Text(U"\u20ac\u4e2d"), {}},
      {"F1", Key(KEY_F(1)), {X(59)}},
      {"F10", Key(KEY_F(10)), {X(68)}},
      {"F11", Key(KEY_F(11)), {X(133)}},
      {"F12", Key(KEY_F(12)), {X(134)}},
      {"Shift-F1", Key(KEY_F(13)), {X(84)}},
      {"Ctrl-F2", Key(KEY_F(26)), {X(95)}},
      {"Ctrl-Shift-F3 acts as Ctrl", Key(KEY_F(39)), {X(96)}},
      {"Alt-F12", Key(KEY_F(60)), {X(140)}},
      {"beyond the function key banks", Key(KEY_F(61)), {}},
      {"cursor keys",
       Key(KEY_UP) + Key(KEY_DOWN) + Key(KEY_LEFT) + Key(KEY_RIGHT),
       {X(72), X(80), X(75), X(77)}},
      {"editing keys",
       Key(KEY_HOME) + Key(KEY_END) + Key(KEY_PPAGE) + Key(KEY_NPAGE) + Key(KEY_IC) + Key(KEY_DC),
       {X(71), X(79), X(73), X(81), X(82), X(83)}},
      {"keypad corners",
       Key(KEY_A1) + Key(KEY_A3) + Key(KEY_C1) + Key(KEY_C3),
       {X(71), X(73), X(79), X(81)}},
      {"Find and Select are Home and End", Key(KEY_FIND) + Key(KEY_SELECT), {X(71), X(79)}},
      {"shifted cursor key", Key(KEY_SLEFT), {X(75)}},
      {"Ctrl-Left bound at run time", Key(kRuntimeCtrlLeft), {X(115)}},
      {"unknown key code", Key(KEY_MOUSE), {}},
      // The fallback parser for what curses left undecoded.
      {"Ctrl-Left sequence", Text(U"\x1b[1;5D"), {X(115)}},
      {"Ctrl-Right sequence", Text(U"\x1b[1;5C"), {X(116)}},
      {"Ctrl-Home, Ctrl-End", Text(U"\x1b[1;5H\x1b[1;5F"), {X(119), X(117)}},
      {"Alt-Left sequence", Text(U"\x1b[1;3D"), {X(155)}},
      {"Shift-Left sequence", Text(U"\x1b[1;2D"), {X(75)}},
      {"Ctrl-Shift-Right acts as Ctrl", Text(U"\x1b[1;6C"), {X(116)}},
      {"Home and End as ESC[1~ and ESC[4~", Text(U"\x1b[1~\x1b[4~"), {X(71), X(79)}},
      {"rxvt Home and End", Text(U"\x1b[7~\x1b[8~"), {X(71), X(79)}},
      {"Ins, Del, PgUp, PgDn", Text(U"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"), {X(82), X(83), X(73), X(81)}},
      {"Ctrl-PgUp", Text(U"\x1b[5;5~"), {X(132)}},
      {"Ctrl-Del", Text(U"\x1b[3;5~"), {X(147)}},
      {"F5 to F12 by number",
       Text(U"\x1b[15~\x1b[17~\x1b[21~\x1b[23~\x1b[24~"),
       {X(63), X(64), X(68), X(133), X(134)}},
      {"Shift-F5", Text(U"\x1b[15;2~"), {X(88)}},
      {"Shift-F1 as ESC [1;2P", Text(U"\x1b[1;2P"), {X(84)}},
      {"cursor keys in normal mode",
       Text(U"\x1b[A\x1b[B\x1b[C\x1b[D"),
       {X(72), X(80), X(77), X(75)}},
      {"cursor keys in application mode",
       Text(U"\x1bOA\x1bOD\x1bOH\x1bOF"),
       {X(72), X(75), X(71), X(79)}},
      {"F1 to F4 as ESC O P to S", Text(U"\x1bOP\x1bOS"), {X(59), X(62)}},
      {"rxvt Ctrl-Left", Text(U"\x1bOd"), {X(115)}},
      {"application keypad digits",
       Text(U"\x1bOp\x1bOy\x1bOk\x1bOM"),
       {P('0'), P('9'), P('+'), P(13)}},
      {"Linux console F1 and F5", Text(U"\x1b[[A\x1b[[E"), {X(59), X(63)}},
      {"unknown number", Text(U"\x1b[99~a"), {P('a')}},
      {"device attributes reply", Text(U"\x1b[?1;2ca"), {P('a')}},
      {"too many parameters", Text(U"\x1b[1;2;3~a"), {P('a')}},
      {"parameter on an arrow", Text(U"\x1b[2;5Da"), {P('a')}},
      {"unknown final", Text(U"\x1b[1;5Xa"), {P('a')}},
      {"unknown application key", Text(U"\x1bOza"), {P('a')}},
      // ESC: alone after the wait, Alt with what follows at once.
      {"ESC alone", Text(U"\x1b") + Wait(), {P(27)}},
      {"ESC, wait, letter", Text(U"\x1b") + Wait() + Text(U"x"), {P(27), P('x')}},
      {"Alt-Q to Alt-P", Text(U"\x1bq\x1bw\x1bo\x1bp"), {X(16), X(17), X(24), X(25)}},
      {"Alt-A to Alt-L",
       Text(U"\x1b"
            "a\x1bs\x1bk\x1bl"),
       {X(30), X(31), X(37), X(38)}},
      {"Alt-Z to Alt-M",
       Text(U"\x1bz\x1bx\x1b"
            "b\x1bm"),
       {X(44), X(45), X(48), X(50)}},
      {"Alt with Shift", Text(U"\x1bX"), {X(45)}},
      {"Alt-1 and Alt-0",
       Text(U"\x1b"
            "1\x1b"
            "0"),
       {X(120), X(129)}},
      {"Alt-O alone is not SS3", Text(U"\x1bO") + Wait(), {X(24)}},
      {"Alt-O then Enter", Text(U"\x1bO\r"), {X(24), P(13)}},
      {"ESC [ alone", Text(U"\x1b[") + Wait(), {}},
      {"ESC ESC", Text(U"\x1b\x1b") + Wait(), {P(27), P(27)}},
      {"ESC then Enter", Text(U"\x1b\r"), {P(27), P(13)}},
      {"ESC then umlaut", Text(U"\x1b\u00e4"), {P(27), P(0x84)}},
      {"ESC then a decoded key is Alt", Text(U"\x1b") + Key(KEY_LEFT), {X(155)}},
      {"ESC then a Ctrl key stays Ctrl", Text(U"\x1b") + Key(kRuntimeCtrlLeft), {X(115)}},
      {"ESC then an unknown key code", Text(U"\x1b") + Key(KEY_MOUSE), {P(27)}},
      {"ESC before a sequence", Text(U"\x1b\x1b[A"), {P(27), X(72)}},
      // A sequence cut short by something that cannot continue it.
      {"sequence cut by a key code", Text(U"\x1b[1;5") + Key(KEY_UP), {X(72)}},
      {"sequence cut by Enter", Text(U"\x1b[1") + Text(U"\r"), {P(13)}},
      {"sequence cut by ESC", Text(U"\x1b[1\x1b") + Wait(), {P(27)}},
      {"sequence cut by the wait", Text(U"\x1b[1;5") + Wait() + Text(U"q"), {P('q')}},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder = MakeDecoder();
    EXPECT_EQ(Decode(decoder, c.input), c.keys) << c.name;
    EXPECT_FALSE(decoder.Pending()) << c.name;
  }
}

// ISO-8859-1: every byte is the character of that number.
ByteDecoder Latin1() {
  ByteDecoder::UpperHalf upper{};
  // Entry i stands for byte 0x80 + i: entry 0x7C is byte 0xFC, U+00FC, the u umlaut.
  for (std::size_t i = 0; i < upper.size(); ++i) upper[i] = static_cast<char32_t>(0x80 + i);
  return ByteDecoder::SingleByte(upper);
}

// A byte that cannot continue a character ends it and is then read afresh: in E2 95 C3 BC the
// first two bytes are lost, and C3 BC still gives P(0x81). Overlong forms are refused, though C0
// AF would compute to '/'. An invalid byte does not cut an escape sequence, so ESC [1;5D with FF
// inside is still Ctrl-Left.
TEST(KeyDecoder, BytesBecomeCharactersAndInvalidOnesAreDroppedAlone) {
  // Literals are split where a hex digit follows an escape: \x takes every hex digit it finds, so
  // "\xff" and "ab" in one piece would be a single escape out of range.
  const std::vector<Case> utf8Cases = {
      {"ASCII and Enter", Bytes("aZ\r"), {P('a'), P('Z'), P(13)}},
      {"two-byte umlaut", Bytes("\xc3\xbc\xc3\x84"), {P(0x81), P(0x8E)}},
      {"three-byte line drawing", Bytes("\xe2\x95\x94"), {P(0xC9)}},
      {"four-byte character without a code page 437 form", Bytes("\xf0\x9f\x98\x80x"), {P('x')}},
      {"a lone invalid byte keeps the keys after it",
       Bytes("\xff"
             "ab"),
       {P('a'), P('b')}},
      {"continuation bytes alone",
       Bytes("\x80\xbf"
             "a"),
       {P('a')}},
      {"a lead byte cut by ASCII",
       Bytes("\xc3"
             "a"),
       {P('a')}},
      {"a lead byte cut by another character", Bytes("\xe2\x95\xc3\xbc"), {P(0x81)}},
      {"a lead byte cut by ESC", Bytes("\xc3\x1b") + Wait(), {P(27)}},
      {"a lead byte cut by a key code", Bytes("\xe2") + Key(KEY_UP), {X(72)}},
      {"a lead byte cut by the wait",
       Bytes("\xc3") + Wait() +
           Bytes("\xbc"
                 "a"),
       {P('a')}},
      {"overlong forms",
       Bytes("\xc0\xaf\xc1\xbf\xe0\x80\xaf\xf0\x80\x80\xaf"
             "a"),
       {P('a')}},
      {"surrogate",
       Bytes("\xed\xa0\x80"
             "a"),
       {P('a')}},
      {"past U+10FFFF",
       Bytes("\xf4\x90\x80\x80\xf5\x80"
             "a"),
       {P('a')}},
      {"invalid bytes inside an escape sequence",
       Bytes("\x1b[1;\xff"
             "5D"),
       {X(115)}},
      {"umlaut after ESC", Bytes("\x1b\xc3\xa4"), {P(27), P(0x84)}},
  };
  for (const Case& c : utf8Cases) {
    KeyDecoder decoder(ByteDecoder::Utf8());
    EXPECT_EQ(Decode(decoder, c.input), c.keys) << "UTF-8: " << c.name;
    EXPECT_FALSE(decoder.Pending()) << "UTF-8: " << c.name;
  }
  // Each byte is a character by itself here. 0x9B is CSI among the C1 controls, but it must start
  // no sequence, or the a after it would be lost as the final character.
  const std::vector<Case> latin1Cases = {
      {"umlauts and sharp s",
       Bytes("\xe4\xf6\xfc\xc4\xd6\xdc\xdf"),
       {P(0x84), P(0x94), P(0x81), P(0x8E), P(0x99), P(0x9A), P(0xE1)}},
      {"u umlaut, then Enter", Bytes("\xfc\r"), {P(0x81), P(13)}},
      {"UTF-8 of u umlaut is A tilde (no code page 437 form) and one quarter",
       Bytes("\xc3\xbc"),
       {P(0xAC)}},
      {"C1 controls have no code page 437 form",
       Bytes("\x85\x9b"
             "a"),
       {P('a')}},
  };
  for (const Case& c : latin1Cases) {
    KeyDecoder decoder(Latin1());
    EXPECT_EQ(Decode(decoder, c.input), c.keys) << "ISO-8859-1: " << c.name;
    EXPECT_FALSE(decoder.Pending()) << "ISO-8859-1: " << c.name;
  }
}

TEST(KeyDecoder, ACharacterOfASingleByteSetWithoutItIsDropped) {
  ByteDecoder::UpperHalf upper{};
  // Bytes without a character are marked, so FB and FD are dropped while FC between them decodes.
  // The a is below 0x80 and needs no entry.
  upper.fill(ByteDecoder::kNoCharacter);
  upper[0xFC - 0x80] = U'\u00fc';
  KeyDecoder decoder(ByteDecoder::SingleByte(upper));
  EXPECT_EQ(Decode(decoder, Bytes("\xfb\xfc\xfd"
                                  "a")),
            (Keys{P(0x81), P('a')}));
}

TEST(KeyDecoder, ControlLettersAreCodesOneToTwentySix) {
  // Stops at 26, since 27 is ESC and would be held until the wait.
  for (char32_t ch = 1; ch <= 26; ++ch) {
    KeyDecoder decoder;
    const uint8_t expected = ch == 8 ? 8 : static_cast<uint8_t>(ch);
    EXPECT_EQ(Decode(decoder, Text(std::u32string(1, ch))), Keys{P(expected)})
        << "Ctrl-" << static_cast<char>('A' + ch - 1);
  }
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsPendingUntilItsLastCharacter) {
  KeyDecoder decoder;
  for (const char32_t ch : std::u32string_view(U"\x1b[1;5")) {
    // Feed is called directly, since Decode would hide at which step the key appears.
    const DecodeResult result = decoder.Feed(TerminalInput::Character(ch));
    EXPECT_TRUE(result.pending);
    EXPECT_EQ(result.count, 0u);
  }
  const DecodeResult last = decoder.Feed(TerminalInput::Character(U'D'));
  EXPECT_FALSE(last.pending);
  ASSERT_EQ(last.count, 1u);
  EXPECT_EQ(last.keys[0], X(115));
}

TEST(KeyDecoder, LongestAcceptedSequenceStillDecodes) {
  // Sixteen parameter characters are kept; leading zeros do not change the number.
  const std::u32string params(KeyDecoder::kMaxSequenceLength - 2, U'0');
  KeyDecoder decoder;
  // The zeros and 11 together fill kMaxSequenceLength exactly, and the number is still 11, F1.
  EXPECT_EQ(Decode(decoder, Text(U"\x1b[" + params + U"11~")), Keys{X(59)});
  KeyDecoder longer;
  // One zero more passes the limit: the sequence is dropped up to and including ~, and only the a
  // is left.
  EXPECT_EQ(Decode(longer, Text(U"\x1b[" + params + U"011~a")), Keys{P('a')});
}

// A sequence past the limit must still be followed to its final character; if it ended at the
// limit, the remaining digits would come out as typed keys.
TEST(KeyDecoder, OverlongGarbageIsConsumedToItsEndAndDropped) {
  KeyDecoder decoder;
  const std::u32string garbage =
      U"\x1b[" + std::u32string(5000, U'9') + U";" + std::u32string(5000, U'7') + U"~";
  EXPECT_TRUE(Decode(decoder, Text(garbage)).empty());
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(Decode(decoder, Text(U"a")), Keys{P('a')});

  KeyDecoder cut;
  // No final character comes here, so the wait has to end the sequence; otherwise the b would be
  // taken as its final character and lost.
  EXPECT_TRUE(Decode(cut, Text(U"\x1b[" + std::u32string(5000, U'1')) + Wait()).empty());
  EXPECT_EQ(Decode(cut, Text(U"b")), Keys{P('b')});
}

TEST(KeyDecoder, EveryInputEndsAsKeysOrDropsOnceTheWaitRunsOut) {
  // A deterministic stream of characters, escape bytes and key codes.
  uint32_t state = 12345;
  // Unsigned arithmetic wraps at 2^32. The lowest bits of such a generator repeat after a few
  // steps, so bits 8 to 23 are used.
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 8) & 0xFFFF;
  };
  KeyDecoder decoder = MakeDecoder();
  for (int i = 0; i < 20000; ++i) {
    const uint32_t r = next();
    std::vector<Step> step;
    switch (r % 6) {
      case 0:
        step = Text(std::u32string(1, U'\x1b'));
        break;
      case 1:
        // With ncurses, KEY_MIN is 0x101, so the codes stay between 0x101 and 0x300, the upper end
        // being kRuntimeCtrlLeft.
        step = Key(static_cast<int>(KEY_MIN + r % 0x200));
        break;
      case 2:
        step = Wait();
        break;
      case 3:
        step = Text(std::u32string(1, static_cast<char32_t>(r % 0x2600)));
        break;
      default:
        // Takes two of the six values of r % 6 and gives 0x20 to 0x7F, the range of the characters
        // that continue a sequence.
        step = Text(std::u32string(1, static_cast<char32_t>(0x20 + r % 0x60)));
        break;
    }
    // The keys are ignored: what counts are the checks inside Decode on count and Pending().
    Decode(decoder, step);
  }
  // One wait must be enough to end whatever the last step left open.
  Decode(decoder, Wait());
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
}  // namespace frontend::terminal
