#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "frontend/script/script_host.h"
#include "os/hosted_pc.h"
#include "screen/screen.h"

namespace {

// A scripted machine with its screen started, as every benchmark here needs it.
struct StartedScreen {
  frontend::ScriptHost host{{}, frontend::MakeDate(2024, 2, 29)};
  os::HostedPc pc{host, os::HostedPcConfig{}};
  screen::Screen s{pc.Pc()};
  StartedScreen() { s.ScreenStartup(); }
};

// A framed window across the whole width (its frame on columns 1 and 80) shown and hidden
// again: saving and restoring 80 x 25 cells paced by the retrace, the frame, the clearing.
// One item is one show and hide.
void BM_ShowHideFramedFullWidthWindow(benchmark::State& benchState) {
  StartedScreen m;
  screen::Screen& s = m.s;
  screen::WindowHandle w = s.windows.MakeScreenWindow(
      {{2, 2, 79, 24}, {12, 13}, {14, 1}, screen::kDoubleFrame, {15, 4}});
  for (auto _ : benchState) {
    s.windows.ShowScreenWindow(w);
    s.windows.HideTopScreenWindow();
  }
  benchmark::DoNotOptimize(m.pc.Pc().Video().CharAt(0, 0));
  benchState.SetItemsProcessed(benchState.iterations());
}
BENCHMARK(BM_ShowHideFramedFullWidthWindow);

// 10,000 characters of console output in a window: lines of 77 characters with CR LF in a
// window 78 wide, so that the text never wraps and scrolls the window once per line once
// the window is full.
std::string ConsoleText() {
  std::string text;
  while (text.size() < 10000) {
    for (int i = 0; i < 77 && text.size() < 10000; ++i)
      text.push_back(static_cast<char>('A' + i % 26));
    text += "\r\n";
  }
  text.resize(10000);
  return text;
}

void BM_ConsoleWrite10000Characters(benchmark::State& benchState) {
  StartedScreen m;
  screen::Screen& s = m.s;
  s.console.SetWindow(2, 2, 79, 24);
  const std::string text = ConsoleText();
  for (auto _ : benchState) s.console.Write(text);
  benchmark::DoNotOptimize(m.pc.Pc().Video().CharAt(1, 1));
  benchState.SetItemsProcessed(benchState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConsoleWrite10000Characters);

// The same 10,000 characters written one at a time, as a caller printing character by
// character does.
void BM_ConsoleWrite10000SingleCharacters(benchmark::State& benchState) {
  StartedScreen m;
  screen::Screen& s = m.s;
  s.console.SetWindow(2, 2, 79, 24);
  const std::string text = ConsoleText();
  for (auto _ : benchState) {
    for (const char ch : text) s.console.Write(ch);
  }
  benchmark::DoNotOptimize(m.pc.Pc().Video().CharAt(1, 1));
  benchState.SetItemsProcessed(benchState.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConsoleWrite10000SingleCharacters);

}  // namespace
