#include "frontend/terminal/terminal_charset.h"

#include <langinfo.h>
#include <strings.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "text/cp437.h"

namespace frontend::terminal {

namespace {

bool CodesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

bool PlainLocale() {
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  if (name == nullptr) return true;
  const std::string_view view(name);
  return view == "C" || view == "POSIX";
}

// The character in force for the character type has this glyph as one byte or a UTF-8
// sequence, and a terminal draws it in one cell.
bool Printable(wchar_t glyph) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, glyph, &state);
  return length != static_cast<std::size_t>(-1) && wcwidth(glyph) == 1;
}

// The character that one byte types in a single-byte set.
char32_t ByteCharacter(uint8_t byte) {
  const char in = static_cast<char>(byte);
  wchar_t ch = 0;
  std::mbstate_t state{};
  const std::size_t length = std::mbrtowc(&ch, &in, 1, &state);
  if (length != 1) return ByteDecoder::kNoCharacter;
  return static_cast<char32_t>(ch);
}

}  // namespace

TerminalCharset TerminalCharset::FromLocale() {
  std::setlocale(LC_ALL, "");
  TerminalCharset charset;
  charset.utf8_ = CodesetIsUtf8();
  if (!charset.utf8_ && (PlainLocale() || MB_CUR_MAX > 1)) {
    // Where C.UTF-8 is missing, the locale stays as it was: its set, ASCII in C, is used.
    charset.utf8_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && CodesetIsUtf8();
  }
  charset.ReadTables();
  return charset;
}

void TerminalCharset::ReadTables() {
  for (int code = 0; code < 256; ++code) {
    const auto glyph = static_cast<wchar_t>(text::Cp437ToUnicode(static_cast<uint8_t>(code)));
    glyphs_[static_cast<std::size_t>(code)] = Printable(glyph) ? glyph : 0;
  }
  if (utf8_) return;
  for (std::size_t i = 0; i < upperHalf_.size(); ++i) {
    upperHalf_[i] = ByteCharacter(static_cast<uint8_t>(0x80 + i));
  }
}

ByteDecoder TerminalCharset::InputDecoder() const {
  return utf8_ ? ByteDecoder::Utf8() : ByteDecoder::SingleByte(upperHalf_);
}

}  // namespace frontend::terminal
