/*
 * Runs a state machine over bytes, characters and curses key codes. Bytes are first gathered into
 * characters; a character or key code then either yields keys or moves the state from idle through
 * ESC into one of the longer sequences, which are resolved by the key tables. Input that cannot
 * continue a sequence closes it and is decoded again from idle, and Timeout() settles whatever is
 * still open. A handler that hands input on to FeedIdle resets the state first, because FeedIdle
 * may open a new sequence itself.
 */
#include "frontend/terminal/key_decoder.h"

#include <curses.h>

#include <algorithm>

#include "text/cp437.h"

namespace frontend::terminal {

namespace {

constexpr char32_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
// Comes from the same function that FeedEscape asks for Alt with a letter, so ESC o and a
// timed-out ESC O give the same key.
constexpr uint8_t kScanAltO = *machine::AltScanCode('o');
// Parameters are capped here after each digit, so the largest value ever computed is 9999 * 10 + 9
// = 99999 and a long run of digits cannot overflow an int.
constexpr int kMaxParameter = 9999;

DecodeResult DroppedInput() {
  return {};
}

DecodeResult PendingInput() {
  DecodeResult result;
  result.pending = true;
  return result;
}

DecodeResult OneKey(machine::Key key) {
  DecodeResult result;
  result.keys[0] = key;
  result.count = 1;
  return result;
}

// A key decided before the input that follows it: both in order.
DecodeResult Prepend(machine::Key first, const DecodeResult& rest) {
  // Copying rest keeps its pending flag, so a key can be delivered while a new sequence is open.
  // rest must hold at most one key, as the results of FeedIdle and PendingInput do; a second would
  // be lost.
  DecodeResult result = rest;
  result.keys[0] = first;
  result.count = 1;
  if (rest.count > 0) {
    result.keys[1] = rest.keys[0];
    result.count = 2;
  }
  return result;
}

char32_t AsciiLower(char32_t ch) {
  return (ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch;
}
// Anything else, such as Enter or a new ESC, breaks off an open sequence in Feed instead of being
// swallowed by it.
bool IsSequenceCharacter(char32_t ch) {
  return ch >= 0x20 && ch <= 0x7E;
}
// Parameter and intermediate bytes of a control sequence; 0x40 to 0x7E end it.
bool IsCsiParameter(char32_t ch) {
  return ch >= 0x20 && ch <= 0x3F;
}

// KEY_F(n): n = 1 to 12 plain, then banks of twelve for Shift, Ctrl, Ctrl-Shift and Alt, as
// ncurses' xterm-style entries number them.
bool CursesFunctionKey(int cursesCode, NamedKey& key, Modifier& modifier) {
  const int n = cursesCode - KEY_F0;
  // The upper limit also keeps the bank index in range: n = 60 gives (60 - 1) / 12 = 4, the last
  // bank.
  if (n < 1 || n > 60) return false;
  constexpr std::array<Modifier, 5> kBanks = {Modifier::kNone, Modifier::kShift, Modifier::kCtrl,
                                              Modifier::kCtrl, Modifier::kAlt};
  // Relies on F1 to F12 being the values 0 to 11 of NamedKey. KEY_F(15) gives 14 % 12 = 2, which
  // is F3, and bank 14 / 12 = 1, which is Shift.
  key = static_cast<NamedKey>((n - 1) % 12);
  modifier = kBanks[static_cast<std::size_t>((n - 1) / 12)];
  return true;
}

// The modifier parameter m of xterm-style sequences: m - 1 holds Shift 1, Alt 2, Ctrl 4,
// Meta 8. Ctrl wins over Alt, Alt over Shift, as a PC key carries only one of them.
Modifier XtermModifier(int m) {
  // Also covers -1, which FinishCsi passes when the sequence has no second parameter.
  if (m < 2) return Modifier::kNone;
  // m = 6 gives 5, Ctrl and Shift, and so Ctrl; m = 4 gives 3, Alt and Shift, and so Alt. Meta
  // alone, m = 9, counts as Alt.
  const int bits = (m - 1) & 15;
  if (bits & 4) return Modifier::kCtrl;
  if (bits & (2 | 8)) return Modifier::kAlt;
  if (bits & 1) return Modifier::kShift;
  return Modifier::kNone;
}

// A typed character that is not the start of a sequence.
DecodeResult DecodeCharacter(char32_t ch) {
  // 0, 8 and 127 must be tested before the ASCII branch, which would pass them on as plain codes
  // unchanged.
  if (ch == 0) return OneKey(machine::Key::Extended(machine::kScanCtrlTwo));
  if (ch == 8 || ch == 127) return OneKey(machine::Key::Plain(kBackspace));
  if (ch < 0x80) return OneKey(machine::Key::Plain(static_cast<uint8_t>(ch)));
  const auto code = text::UnicodeToCp437(ch);
  if (!code) return DroppedInput();
  return OneKey(machine::Key::Plain(*code));
}

// The comparison is case-sensitive, and key is left untouched when no row matches.
bool FindLetterKey(char32_t final, NamedKey& key) {
  const auto rows = LetterKeys();
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const LetterKeyRow& row) {
    return static_cast<char32_t>(row.final) == final;
  });
  if (it == rows.end()) return false;
  key = it->key;
  return true;
}

}  // namespace

// Duplicates are not checked: LookUpKeyCode takes the first binding of a code, and only after the
// function keys and the fixed table.
void KeyDecoder::BindKeyCode(int cursesCode, NamedKey key, Modifier modifier) {
  bindings_.push_back({cursesCode, key, modifier});
}

DecodeResult KeyDecoder::FeedByte(uint8_t byte) {
  const auto ch = bytes_.Feed(byte);
  if (ch) return Feed(TerminalInput::Character(*ch));
  // No character means either an unfinished multibyte character or an invalid byte; Pending()
  // tells them apart. Inside an escape sequence an invalid byte also reports pending, since the
  // sequence stays open.
  return Pending() ? PendingInput() : DroppedInput();
}

DecodeResult KeyDecoder::Feed(TerminalInput input) {
  bytes_.Reset();
  switch (state_) {
    case State::kIdle:
      return FeedIdle(input);
    case State::kEscape:
      return FeedEscape(input);
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction:
      break;
  }
  // Past this check the three sequence handlers see printable ASCII only, so FeedCsi can narrow
  // the character to char without loss.
  if (input.isKeyCode || !IsSequenceCharacter(static_cast<char32_t>(input.value))) {
    return AbortSequence(input);
  }
  const auto ch = static_cast<char32_t>(input.value);
  if (state_ == State::kCsi) return FeedCsi(ch);
  if (state_ == State::kSs3) return FeedSs3(ch);
  return FeedLinuxFunction(ch);
}

DecodeResult KeyDecoder::Timeout() {
  bytes_.Reset();
  // Copied before Reset() clears it, since the key to deliver depends on how far the sequence had
  // come.
  const State state = state_;
  Reset();
  switch (state) {
    case State::kEscape:
      return OneKey(machine::Key::Plain(static_cast<uint8_t>(kEsc)));
    case State::kSs3:
      return OneKey(machine::Key::Extended(kScanAltO));  // ESC O alone was Alt-O
    case State::kIdle:
    case State::kCsi:
    case State::kLinuxFunction:
      break;
  }
  return DroppedInput();
}

DecodeResult KeyDecoder::FeedIdle(TerminalInput input) {
  if (input.isKeyCode) {
    // These three have no row in CursesKeys(), so they must be handled before the lookup, which
    // would drop them.
    if (input.value == KEY_BACKSPACE) return OneKey(machine::Key::Plain(kBackspace));
    if (input.value == KEY_ENTER) return OneKey(machine::Key::Plain(kEnter));
    if (input.value == KEY_BTAB) return OneKey(machine::Key::Extended(machine::kScanShiftTab));
    NamedKey key;
    Modifier modifier;
    if (LookUpKeyCode(input.value, key, modifier)) return OneKey(machine::KeyOf(key, modifier));
    return DroppedInput();
  }
  const auto ch = static_cast<char32_t>(input.value);
  if (ch == kEsc) {
    state_ = State::kEscape;
    return PendingInput();
  }
  return DecodeCharacter(ch);
}

DecodeResult KeyDecoder::FeedEscape(TerminalInput input) {
  const machine::Key escape = machine::Key::Plain(static_cast<uint8_t>(kEsc));
  if (input.isKeyCode) {
    Reset();
    NamedKey key;
    Modifier modifier;
    if (LookUpKeyCode(input.value, key, modifier)) {
      // ESC before a decoded key is Alt held with it.
      return OneKey(machine::KeyOf(key, modifier == Modifier::kCtrl ? modifier : Modifier::kAlt));
    }
    // KEY_ENTER after ESC gives Escape, then Enter. A key code that nothing knows gives Escape
    // alone, as a dropped rest adds no key.
    return Prepend(escape, FeedIdle(input));
  }
  const auto ch = static_cast<char32_t>(input.value);
  if (ch == '[') {
    state_ = State::kCsi;
    length_ = 0;
    overlong_ = false;
    return PendingInput();
  }
  if (ch == 'O') {
    state_ = State::kSs3;
    return PendingInput();
  }
  // The state stays kEscape for the second ESC, so ESC ESC [ A gives Escape at once and Up when
  // the A arrives.
  if (ch == kEsc) return Prepend(escape, PendingInput());  // the new ESC may begin a sequence
  Reset();
  if (ch < 0x80) {
    // Alt makes no difference between cases: ESC X and ESC x both look up 'x'. A capital O never
    // gets here, having opened an SS3 sequence above.
    const char lower = static_cast<char>(AsciiLower(ch));
    if (const auto scanCode = machine::AltScanCode(lower)) {
      return OneKey(machine::Key::Extended(*scanCode));
    }
  }
  return Prepend(escape, FeedIdle(input));
}

DecodeResult KeyDecoder::FeedCsi(char32_t ch) {
  // Only directly after ESC [ does a second bracket open the Linux form; later it would count as a
  // final character.
  if (length_ == 0 && ch == '[') {
    state_ = State::kLinuxFunction;
    return PendingInput();
  }
  if (IsCsiParameter(ch)) {
    // The 17th parameter character no longer fits. It is still consumed, so the tail of a long
    // sequence does not appear as typed text.
    if (length_ < sequence_.size()) {
      sequence_[length_++] = static_cast<char>(ch);
    } else {
      overlong_ = true;
    }
    return PendingInput();
  }
  // FinishCsi reads sequence_ and length_, so it has to run before Reset().
  const DecodeResult result = overlong_ ? DroppedInput() : FinishCsi(static_cast<char>(ch));
  Reset();
  return result;
}

// ESC [ 1 ; 5 C arrives here as "1;5" with final 'C': the parameters become 1 and 5, the modifier
// Ctrl, and the result is Ctrl-Right.
DecodeResult KeyDecoder::FinishCsi(char final) const {
  std::array<int, 2> params = {-1, -1};
  std::size_t index = 0;
  for (std::size_t i = 0; i < length_; ++i) {
    const char c = sequence_[i];
    if (c == ';') {
      if (++index >= params.size()) return DroppedInput();
    } else if (c >= '0' && c <= '9') {
      // The inner max turns the "absent" mark -1 into 0 before the first digit; without it "5"
      // would become -10 + 5 = -5. "24" goes from -1 to 2 to 24.
      params[index] = std::min(std::max(params[index], 0) * 10 + (c - '0'), kMaxParameter);
    } else {
      return DroppedInput();  // private or intermediate bytes: no key of ours
    }
  }
  const int number = params[0];
  const Modifier modifier = XtermModifier(params[1]);
  if (final == '~') {
    for (const TildeKeyRow& row : TildeKeys()) {
      if (row.number == number) return OneKey(machine::KeyOf(row.key, modifier));
    }
    return DroppedInput();
  }
  if (final == 'Z' && length_ == 0) return OneKey(machine::Key::Extended(machine::kScanShiftTab));
  NamedKey key;
  // Cursor and function letters are accepted with no number or with 1; ESC [ 5 A is dropped.
  if ((number == -1 || number == 1) && FindLetterKey(static_cast<char32_t>(final), key)) {
    return OneKey(machine::KeyOf(key, modifier));
  }
  return DroppedInput();
}

DecodeResult KeyDecoder::FeedSs3(char32_t ch) {
  // One character completes this sequence whether or not it matches, so the decoder is idle again
  // on every path below.
  Reset();
  NamedKey key;
  if (FindLetterKey(ch, key)) return OneKey(machine::KeyOf(key, Modifier::kNone));
  // rxvt sends ESC O a to ESC O d for Ctrl with the arrow keys.
  if (ch >= 'a' && ch <= 'd' && FindLetterKey(ch - 'a' + 'A', key)) {
    return OneKey(machine::KeyOf(key, Modifier::kCtrl));
  }
  for (const KeypadCharRow& row : KeypadChars()) {
    if (static_cast<char32_t>(row.final) == ch) return OneKey(machine::Key::Plain(row.code));
  }
  return DroppedInput();
}

DecodeResult KeyDecoder::FeedLinuxFunction(char32_t ch) {
  Reset();
  // The Linux console sends ESC [ [ A to ESC [ [ E for F1 to F5.
  if (ch >= 'A' && ch <= 'E') {
    return OneKey(machine::KeyOf(static_cast<NamedKey>(ch - 'A'), Modifier::kNone));
  }
  return DroppedInput();
}

DecodeResult KeyDecoder::AbortSequence(TerminalInput input) {
  // Read before Reset(). ESC O followed by Enter gives Alt-O and then Enter, while a broken-off
  // ESC [ 1 leaves no key of its own and only Enter comes out.
  const bool wasAltO = state_ == State::kSs3;
  Reset();
  const DecodeResult rest = FeedIdle(input);
  return wasAltO ? Prepend(machine::Key::Extended(kScanAltO), rest) : rest;
}

// On false, key and modifier are not written; callers leave them unset beforehand and may read
// them only after true.
bool KeyDecoder::LookUpKeyCode(int cursesCode, NamedKey& key, Modifier& modifier) const {
  if (CursesFunctionKey(cursesCode, key, modifier)) return true;
  for (const CursesKeyRow& row : CursesKeys()) {
    if (row.cursesCode == cursesCode) {
      key = row.key;
      modifier = row.modifier;
      return true;
    }
  }
  for (const Binding& binding : bindings_) {
    if (binding.cursesCode == cursesCode) {
      key = binding.key;
      modifier = binding.modifier;
      return true;
    }
  }
  return false;
}

// The old characters remain in sequence_, but length_ bounds what is read. bytes_ and bindings_
// are left alone.
void KeyDecoder::Reset() {
  state_ = State::kIdle;
  length_ = 0;
  overlong_ = false;
}

}  // namespace frontend::terminal
