/*
 * Carries the program's calls over to JavaScript: the functions of the namespace reduce their
 * arguments to numbers and C pointers, and the embedded scripts pass these on to the page. A
 * pointer arrives there as an offset into the program's memory, so strings are decoded and byte
 * ranges cut out of HEAPU8 on that side. The two waits suspend the program; the other calls do
 * not.
 */
#include "frontend/web/page_bridge.h"

#include <emscripten/emscripten.h>

// The page's functions are on Module.tavoPage (web/page.js).
// clang-format off
EM_JS(void, tavo_show_screen, (const uint8_t* cells, int columns, int mode, int row, int column,
                               int start, int end, int hidden), {
  Module.tavoPage.showScreen(HEAPU8.subarray(cells, cells + 2 * 25 * columns), columns, mode,
                             {row: row, column: column, start: start, end: end, hidden: !!hidden});
});
EM_JS(int, tavo_next_key, (), { return Module.tavoPage.nextKey(); });
// Awaiting the promise suspends the C++ stack, so the browser can handle its own events before the
// program goes on.
EM_ASYNC_JS(void, tavo_wait_for_key, (int ms), { await Module.tavoPage.waitForKey(ms); });
EM_ASYNC_JS(void, tavo_sleep, (int ms), { await Module.tavoPage.sleep(ms); });
EM_JS(void, tavo_tone, (int hertz), { Module.tavoPage.tone(hertz); });
EM_JS(int, tavo_today, (), { return Module.tavoPage.today(); });
// slice copies the bytes, while the screen's subarray is only a view: WebPrinter clears its buffer
// right after this call.
EM_JS(void, tavo_print_job, (const char* name, const char* layout, const char* job, int size), {
  Module.tavoPage.printJob(UTF8ToString(name), UTF8ToString(layout),
                           HEAPU8.slice(job, job + size));
});
EM_JS(void, tavo_run_ended, (int code, const char* words), {
  Module.tavoPage.runEnded(code, UTF8ToString(words));
});
// clang-format on

namespace web {

void PageShowScreen(const uint8_t* cells, int columns, int videoMode, const PageCursor& cursor) {
  tavo_show_screen(cells, columns, videoMode, cursor.row, cursor.column, cursor.start, cursor.end,
                   cursor.hidden ? 1 : 0);
}

int PageNextKey() {
  return tavo_next_key();
}

void PageWaitForKey(int waitMs) {
  tavo_wait_for_key(waitMs);
}

void PageSleep(int milliseconds) {
  tavo_sleep(milliseconds);
}

void PageTone(int hertz) {
  tavo_tone(hertz);
}

int PageToday() {
  return tavo_today();
}

void PagePrintJob(const std::string& name, const std::string& layout, const std::string& job) {
  tavo_print_job(name.c_str(), layout.c_str(), job.data(), static_cast<int>(job.size()));
}

void PageRunEnded(int exitCode, const std::string& words) {
  tavo_run_ended(exitCode, words.c_str());
}

}  // namespace web
