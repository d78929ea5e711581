#pragma once
// The desk calendar's picture "BS.TXT" from its readable source.
//
// The source is the picture itself in UTF-8, one line per picture line. Trailing blanks
// are dropped (the page under the picture is blank anyway). The output is code page 437
// with CR LF line ends.
//
// Limits: the desk page shows the first 30 lines from page column 40. The picture is
// kept within 76 columns so that it ends at page column 115, inside the left half of the
// two-pass print and left of the year banner (page columns 126 and on); only printable
// ASCII is allowed, as the printer may not know the rest of code page 437.
#include <string_view>

#include "source_text.h"

namespace datagen {

inline constexpr int kPictureMaxLines = 30;
inline constexpr int kPictureMaxColumns = 76;

Compiled CompilePicture(std::string_view source);

}  // namespace datagen
