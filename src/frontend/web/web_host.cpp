/*
 * Serves the machine's display, key, sound and clock calls through the page. Keys are pulled:
 * PollInput empties the page's queue into the key buffer and, if nothing usable came, may wait and
 * empty it again. lastYield_ holds the time the browser last had control, after a wait or a sleep,
 * and limits how often polling hands over.
 */
#include "frontend/web/web_host.h"

#include <optional>

#include "frontend/web/key_from_page.h"
#include "frontend/web/page_bridge.h"

namespace web {

namespace {

int16_t Weekday(int year, int month, int day) {
  // Zeller's congruence for the Gregorian calendar, as 1 = Monday ... 7 = Sunday.
  if (month < 3) {
    // January and February count as months 13 and 14 of the year before. For 1 January 2027, k is
    // 26 and j is 20, so h = (1 + 36 + 26 + 6 + 5 + 100) % 7 = 6, a Friday, returned as 5.
    month += 12;
    --year;
  }
  const int k = year % 100;
  const int j = year / 100;
  const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
  return static_cast<int16_t>((h + 5) % 7 + 1);
}

}  // namespace

void WebHost::Present(const machine::Pc& pc) {
  const machine::VideoBios& video = pc.Video();
  const machine::CursorState cursor = video.ReadCursor();
  PageShowScreen(video.Memory(), video.Columns(), video.Mode(),
                 PageCursor{cursor.row, cursor.column, cursor.start & 0x1F, cursor.end & 0x1F,
                            cursor.Hidden()});
}

bool WebHost::TakeKeys(machine::KeyBuffer& keys) {
  bool any = false;
  for (int packed = PageNextKey(); packed >= 0; packed = PageNextKey()) {
    const std::optional<machine::Key> key = KeyFromPage(packed);
    // A key without a PC form is dropped and not counted, so a wait can end with no key delivered.
    if (!key) continue;
    keys.Push(*key);
    any = true;
  }
  return any;
}

void WebHost::PollInput(machine::KeyBuffer& keys, int waitMs) {
  if (TakeKeys(keys)) return;
  if (waitMs == 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastYield_ < kYieldEvery) return;
    PageWaitForKey(0);
  } else {
    PageWaitForKey(waitMs);
  }
  lastYield_ = std::chrono::steady_clock::now();
  TakeKeys(keys);
}

void WebHost::Tone(int hertz) {
  PageTone(hertz);
}

void WebHost::Sleep(int milliseconds) {
  PageSleep(milliseconds);
  lastYield_ = std::chrono::steady_clock::now();
}

machine::CalendarDate WebHost::Today() {
  const int packed = PageToday();
  const int year = packed / 10000;
  const int month = packed / 100 % 100;
  const int day = packed % 100;
  return machine::CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                               static_cast<int16_t>(day), Weekday(year, month, day)};
}

}  // namespace web
