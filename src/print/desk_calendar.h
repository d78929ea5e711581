#pragma once
// The desk calendar: one page of 230 columns by 100 lines in a border of X, with a picture
// from "BS.TXT", three lines of the user's text and the year in big letters, and the twelve
// months with a ruled entry per day. It is printed in two passes of 115 columns, the left
// half first. It goes to the printer only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "print/printed_year.h"

namespace os {
class RecordFile;
}

namespace print {

struct PrintContext;

inline constexpr std::string_view kPictureFile = "BS.TXT";
inline constexpr int16_t kDeskPageLines = 100;
inline constexpr std::size_t kDeskPageWidth = 230;
inline constexpr std::size_t kDeskHalfWidth = 115;
inline constexpr int16_t kDeskPasses = 2;
inline constexpr std::size_t kBannerLines = 4;  // three typed by the user, then the year text
inline constexpr int16_t kBannerLength = 14;
inline constexpr int16_t kFirstPictureLine = 9;
inline constexpr int16_t kPictureLines = 30;

using BannerTexts = std::array<std::string, kBannerLines>;
// The font pictures of the characters of each banner line.
using BannerPictures = std::array<std::vector<std::string>, kBannerLines>;

BannerPictures ReadBannerPictures(const os::RecordFile& font, const BannerTexts& banner);

// Lines 9 ... 38 take the next line of the picture file.
bool IsPictureLine(int16_t line);

// Page line 1 ... 100, 230 characters: the frame, the picture line (used on picture lines
// only), the banner and the months, each drawn over the one before.
std::string DeskPageLine(int16_t line, const PrintedYear& year, const BannerPictures& banner,
                         std::string_view pictureLine);
// The 115 characters of a page line that pass 1 or 2 prints.
std::string_view DeskPrintedLine(std::string_view pageLine, int16_t pass);
// The whole output of one pass, the picture file given as its lines (missing lines count
// as empty).
std::string DeskPassBytes(int16_t pass, const PrintedYear& year, const BannerPictures& banner,
                          const std::vector<std::string>& pictureFileLines);

// The print menu's "S": asks for the banner text and prints both halves.
void DeskCalendar(PrintContext& ctx);

}  // namespace print
