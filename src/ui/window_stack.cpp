#include "ui/window_stack.h"

#include "ui/alert.h"
#include "ui/toolkit.h"

namespace ui {

namespace {
constexpr int16_t kCursorStart = 12;
constexpr int16_t kCursorEnd = 13;
constexpr char kBiWaText[] = " B i t t e   w a r t e n !";
}  // namespace

void WindowStack::Clear() {
  table_ = {};
  maxMakedWin_ = 0;
  shownOrder_.clear();
  biWaList_.clear();
}

void WindowStack::Report(const char* message) {
  windowError_ = message;
  if (!WindowErrorsFatal) return;
  if (maxMakedWin_ >= MaxAnzWin) {
    // The alert box needs a window of its own: with the table full the message goes on the
    // bottom row directly.
    screen::Screen& s = toolkit_.screen;
    s.text.ScrollRect(1, 25, s.video.ScreenColumns(), 25, 0, toolkit_.colours.Get(5),
                      toolkit_.colours.Get(6), true);
    s.text.WriteCells(1, 25, windowError_, static_cast<int16_t>(windowError_.size()),
                      toolkit_.colours.Get(5), toolkit_.colours.Get(6), 0);
    toolkit_.keys.GetKey();
    toolkit_.EndProgram();
  }
  std::string answer;
  const std::string text = windowError_;
  Alert(toolkit_, true, text, "", answer, "");
  toolkit_.EndProgram();
}

void WindowStack::Make(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t textFg,
                       int16_t textBg, int16_t frameStyle, int16_t frameFg, int16_t frameBg) {
  windowError_ = "Fehler in Window/Make:OK";
  windowOK_ = false;
  if (maxMakedWin_ == MaxAnzWin) {
    Report("Fehler in Window/Make:MaxMakedWin=MaxAnzWin");
    return;
  }
  ++maxMakedWin_;
  Entry& entry = At(maxMakedWin_);
  entry.handle = toolkit_.screen.windows.MakeScreenWindow(
      x1, y1, x2, y2, kCursorStart, kCursorEnd, textFg, textBg, frameStyle, frameFg, frameBg);
  entry.made = true;
  entry.shown = false;
  windowOK_ = true;
}

void WindowStack::Disp(uint8_t n) {
  windowError_ = "Fehler in Window/Disp:OK";
  windowOK_ = false;
  if (n < 1 || n > MaxAnzWin || !At(n).made) {
    Report("Fehler in Window/Disp:not Maked");
    return;
  }
  Entry& entry = At(n);
  if (entry.shown) {
    Report("Fehler in Window/Disp:Shown");
    return;
  }
  windowOK_ = toolkit_.screen.windows.ShowScreenWindow(entry.handle);
  if (!windowOK_) {
    Report("Fehler in Window/Disp:UnitError");
    return;
  }
  entry.shown = true;
  shownOrder_.push_back(static_cast<char>(n));
}

void WindowStack::Rem() {
  windowError_ = "Fehler in Window/Rem:OK";
  windowOK_ = toolkit_.screen.windows.HideTopScreenWindow();
  if (!windowOK_) {
    Report("Fehler in Window/Rem:UnitError");
    return;
  }
  if (shownOrder_.empty()) return;
  At(static_cast<uint8_t>(shownOrder_.back())).shown = false;
  shownOrder_.pop_back();
}

void WindowStack::Zap() {
  windowError_ = "Fehler in Window/Zap:OK";
  windowOK_ = false;
  if (maxMakedWin_ == 0) {
    Report("Fehler in Window/Zap:MaxMakedWin=0");
    return;
  }
  Entry& entry = At(maxMakedWin_);
  if (entry.shown) {
    if (TopShownWindow() != maxMakedWin_) {
      Report("Fehler in Window/Zap:Shown but under");
      return;
    }
    shownOrder_.pop_back();
  }
  windowOK_ = toolkit_.screen.windows.DiscardScreenWindow(entry.handle);
  if (!windowOK_) {
    Report("Fehler in Window/Zap:UnitError");
    return;
  }
  entry = Entry{};
  --maxMakedWin_;
}

uint8_t WindowStack::TopShownWindow() const {
  return shownOrder_.empty() ? 0 : static_cast<uint8_t>(shownOrder_.back());
}

void WindowStack::BiWa(bool on) {
  const ColourSet& c = toolkit_.colours;
  if (on) {
    Make(2, 24, 79, 24, static_cast<int16_t>(c.Get(5) + 128), c.Get(6), 0, c.Get(7), c.Get(8));
    const uint8_t n = maxMakedWin_;
    Disp(n);
    toolkit_.screen.console.Write(kBiWaText);
    biWaList_.push_back(static_cast<char>(n));
    return;
  }
  if (biWaList_.empty()) return;
  const auto m = static_cast<uint8_t>(biWaList_.back());
  if (maxMakedWin_ != m) {
    std::string answer;
    Alert(toolkit_, true,
          "Fehler in BiWa: MaxMakedWin(" + std::to_string(maxMakedWin_) + ")<>BiWaFenster(" +
              std::to_string(m) + ")!",
          "", answer, "");
    toolkit_.EndProgram();
  }
  Zap();
  biWaList_.pop_back();
}

}  // namespace ui
