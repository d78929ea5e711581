/*
 * Fetches the record of each character from the big-letter font and cuts single rows out of the
 * pictures.
 */
#include "print/banner_font.h"

#include "machine/halt.h"
#include "os/dos_files.h"

namespace print {

namespace {
constexpr int kFirstCode = 32;
}

std::vector<std::string> ReadPictures(const os::RecordFile& font, std::string_view text) {
  std::vector<std::string> pictures;
  pictures.reserve(text.size());
  for (const char ch : text) {
    // Through unsigned char, codes above 127 stay positive: 219 reads record 187.
    const int record = static_cast<unsigned char>(ch) - kFirstCode;
    if (record < 0) throw machine::RuntimeError(machine::RuntimeErrorCode::kReadError);
    pictures.emplace_back(font.Read(static_cast<std::size_t>(record)));
  }
  return pictures;
}

std::string_view PictureRow(std::string_view picture, int16_t row) {
  // Row 3 is the 5 bytes from offset 10.
  return picture.substr(static_cast<std::size_t>(row - 1) * kPictureColumns, kPictureColumns);
}

}  // namespace print
