#include "ui/window_stack.h"

#include "machine/attribute.h"
#include "screen/screen.h"
#include "ui/keyboard.h"

namespace ui {

namespace {
constexpr int16_t kCursorStart = 12;
constexpr int16_t kCursorEnd = 13;
constexpr char kBiWaText[] = " B i t t e   w a r t e n !";
}  // namespace

screen::ScreenWindows& WindowStack::Records() {
  return screen_.windows;
}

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
    screen::Screen& s = screen_;
    const Colours warning = colours_.Pair(ColourPair::kWarningText);
    s.text.ScrollRect(1, 25, s.video.ScreenColumns(), 25, 0, warning.foreground, warning.background,
                      true);
    s.text.WriteCells(1, 25, windowError_, static_cast<int16_t>(windowError_.size()),
                      warning.foreground, warning.background, 0);
    keys_.GetKey();
    failure_.EndProgram();
  }
  // A copy: the alert makes windows of its own, whose errors overwrite windowError_.
  const std::string text = windowError_;
  failure_.AlertFailure(text);
  failure_.EndProgram();
}

void WindowStack::Make(const WindowDesign& design) {
  windowError_ = "Fehler in Window/Make:OK";
  windowOK_ = false;
  if (maxMakedWin_ == MaxAnzWin) {
    Report("Fehler in Window/Make:MaxMakedWin=MaxAnzWin");
    return;
  }
  ++maxMakedWin_;
  Entry& entry = At(maxMakedWin_);
  entry.handle = Records().MakeScreenWindow(
      {design.area, {kCursorStart, kCursorEnd}, design.text, design.frameStyle, design.frame});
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
  windowOK_ = Records().ShowScreenWindow(entry.handle);
  if (!windowOK_) {
    Report("Fehler in Window/Disp:UnitError");
    return;
  }
  entry.shown = true;
  shownOrder_.push_back(static_cast<char>(n));
}

void WindowStack::Rem() {
  windowError_ = "Fehler in Window/Rem:OK";
  windowOK_ = Records().HideTopScreenWindow();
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
  windowOK_ = Records().DiscardScreenWindow(entry.handle);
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

// The please-wait window stands on the screen while the program works without reading keys
// (printing, loading the help index). It is an ordinary window of the stack, so that an
// alert raised during the work (a file error, a key that breaks printing off) comes up on top
// of it and leaves it in place. The help can be opened from such an alert and loads its
// index under a please-wait window of its own, so they nest: BiWaList holds the window
// numbers, newest last. Closing checks that the newest window is the newest please-wait
// window: if a dialog in between left a window made, zapping would discard the dialog's
// window instead, so that is reported and ends the program.
void WindowStack::BiWa(bool on) {
  const ColourSet& c = colours_;
  if (on) {
    // The text blinks: the blink bit is added to the foreground, which the window hands on
    // to the console.
    Colours text = c.Pair(ColourPair::kWarningText);
    text.foreground = static_cast<int16_t>(text.foreground + machine::kBlinkBit);
    Make({{2, 24, 79, 24}, text, screen::kSingleFrame, c.Pair(ColourPair::kWarningFrame)});
    const uint8_t n = maxMakedWin_;
    Disp(n);
    screen_.console.Write(kBiWaText);
    biWaList_.push_back(static_cast<char>(n));
    return;
  }
  if (biWaList_.empty()) return;
  const auto m = static_cast<uint8_t>(biWaList_.back());
  if (maxMakedWin_ != m) {
    failure_.AlertFailure("Fehler in BiWa: MaxMakedWin(" + std::to_string(maxMakedWin_) +
                          ")<>BiWaFenster(" + std::to_string(m) + ")!");
    failure_.EndProgram();
  }
  Zap();
  biWaList_.pop_back();
}

}  // namespace ui
