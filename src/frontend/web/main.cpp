// The calendar on a web page. The page (web/page.js) prepares the file system before the
// program starts: the current directory /dos kept in the browser's IndexedDB, the program
// directory /programm with the data files of the site.
#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <string>

#include "app/program.h"
#include "frontend/web/page_bridge.h"
#include "frontend/web/web_host.h"
#include "frontend/web/web_printer.h"
#include "machine/halt.h"
#include "machine/pc.h"
#include "machine/program_run.h"
#include "os/dos_files.h"
#include "text/cp437.h"

// clang-format off
EM_JS(int, tavo_monochrome, (), { return Module.tavoPage.monochrome() ? 1 : 0; });
// clang-format on

namespace {

constexpr const char* kCurrentDir = "/dos";
constexpr const char* kProgramDir = "/programm";

// The program file's date in the title line: the build's.
constexpr machine::FileTime kBuildStamp{TAVO_WEB_STAMP_YEAR, TAVO_WEB_STAMP_MONTH,
                                        TAVO_WEB_STAMP_DAY, TAVO_WEB_STAMP_HOUR,
                                        TAVO_WEB_STAMP_MINUTE};

std::string EndInWords(const machine::RunEnd& end) {
  if (!end.message.empty()) return text::Cp437ToUtf8(end.message);
  return end.halted ? "Programm beendet" : "Programm ordnungsgem\xC3\xA4\xC3\x9F beendet";
}

}  // namespace

// The Unicode character a code page 437 code shows as, for the page's text of the screen.
extern "C" EMSCRIPTEN_KEEPALIVE int tavo_unicode_of(int code) {
  if (code <= 0 || code > 255) return ' ';
  return static_cast<int>(text::Cp437ToUnicode(static_cast<uint8_t>(code)));
}

int main() {
  web::WebHost host;
  os::FileSystemConfig config;
  config.currentDir = kCurrentDir;
  config.programDir = kProgramDir;
  config.programFile = std::string(kProgramDir) + "/TAVO.EXE";
  config.programStamp = kBuildStamp;
  const os::DosFiles files(config);
  web::WebPrinter printer(std::string(kCurrentDir) + "/LPT1.PRN");
  machine::Pc pc(host, machine::PcConfig{tavo_monochrome() != 0, 0xFC}, files, printer);
  int exitCode = 0;
  std::string words;
  try {
    const machine::RunEnd end = machine::RunProgram(app::Run, pc);
    exitCode = end.exitCode;
    words = EndInWords(end);
  } catch (const std::bad_alloc&) {
    const machine::Halt halt = machine::RuntimeError(machine::RuntimeErrorCode::kMemoryExhausted);
    exitCode = halt.exitCode;
    words = text::Cp437ToUtf8(halt.message);
  } catch (const std::exception& error) {
    exitCode = 1;
    words = std::string("Interner Fehler: ") + error.what();
  }
  host.Present(pc);
  web::PageRunEnded(exitCode, words);
  return exitCode;
}
