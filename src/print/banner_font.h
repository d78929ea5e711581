#pragma once
// The big-letter font "ACDAT.DAT": one record of 40 bytes per character, record n the
// picture of the character with code n + 32, 8 rows of 5 bytes, top row first. A "#" is a
// dot; every byte is printed as it stands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace os {
class RecordFile;
}

namespace print {

inline constexpr std::string_view kBannerFontFile = "ACDAT.DAT";
inline constexpr std::size_t kPictureBytes = 40;
inline constexpr int16_t kPictureRows = 8;
inline constexpr std::size_t kPictureColumns = 5;
inline constexpr char kFontDot = '#';
inline constexpr char kFullBlock = '\xDB';

// The pictures of the characters of text, in order. A character without a record (below
// code 32 or beyond the end of the file) is a run-time error.
std::vector<std::string> ReadPictures(const os::RecordFile& font, std::string_view text);

// Row 1 ... 8 of a picture: its 5 bytes.
std::string_view PictureRow(std::string_view picture, int16_t row);

}  // namespace print
