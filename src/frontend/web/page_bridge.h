#pragma once
// The calls between the program and its web page (web/page.js). The page keeps the key
// queue, the screen canvas, the speaker and the print jobs; the program calls it here.
#include <cstddef>
#include <cstdint>
#include <string>

namespace web {

struct PageCursor {
  int row = 0;
  int column = 0;
  int start = 6;
  int end = 7;
  bool hidden = false;
};

// The 80 x 25 cells (character, attribute) of video memory and the cursor, in a video mode.
void PageShowScreen(const uint8_t* cells, int columns, int videoMode, const PageCursor& cursor);
// The next key the page has queued (KeyFromPage's packing), or -1 when none is queued.
int PageNextKey();
// Yields to the browser until a key is queued or waitMs have passed (-1: no time-out). The
// page saves the files written since the last wait before it waits for a key.
void PageWaitForKey(int waitMs);
void PageSleep(int milliseconds);
void PageTone(int hertz);
// Today's date on the page as year * 10000 + month * 100 + day.
int PageToday();
// A finished print job: its name, its layout (JSON, see print_layout.h) and its bytes.
void PagePrintJob(const std::string& name, const std::string& layout, const std::string& job);
// The end of the run: the exit code and the end in words (UTF-8).
void PageRunEnded(int exitCode, const std::string& words);

}  // namespace web
