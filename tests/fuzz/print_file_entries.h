#pragma once
// Fuzz entries for the files of the printed calendars: the big-letter font "ACDAT.DAT" and
// the desk calendar's picture "BS.TXT".
#include <string>

#include "fuzz/fuzz_machine.h"

namespace fuzz {

// The font read by the month calendar (September, on a printer with block graphics) and
// by the desk calendar (three banner lines of printable characters and the year), with a
// small valid picture file.
void FuzzBannerFont(Bytes data);
// The picture read by the desk calendar, with a valid font.
void FuzzDeskPicture(Bytes data);

// A font of the 95 printable characters whose pictures are rows of dots around the
// character itself.
std::string ValidFont();

}  // namespace fuzz
