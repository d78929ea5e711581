#pragma once
// The front end of a scripted run: keys come from a parsed key script, time is virtual
// (pauses and tones take no real time), every tone is recorded and today's date is fixed.
// Pauses are recorded, each with a copy of the screen, only when asked for.
//
// Delivery of the script, one item at a time:
// - A poll on which the program waits (waitMs != 0) applies the directives up to the next
//   key and delivers that key. The wait for a print command's end is such a poll: a key
//   typed then reaches it as a user's would (ESC ends the command, other keys are dropped).
// - A non-blocking poll (waitMs == 0) delivers nothing, unless a <polls:N> countdown
//   reaches zero on it.
// - <polls:N> is reached as soon as the key before it has been delivered (or at the start
//   of the script); the directives between that key and it are applied at that moment.
//   Every poll from then on counts; the N-th applies the rest up to the next key and
//   delivers it. This lets a script press a key in the middle of printing.
// - <jobend> holds the script while the printer's job is still with its print command:
//   the items after it are applied only once the command has ended.
// - <snap> records the screen; printer directives set the status of a printer port.
// - An action (AppendAction) is reached like a key, but a poll that reaches it runs it and
//   delivers nothing: the key after it comes on a later poll.
// A run is always bounded: when the program waits for a key (waitMs == -1) after the
// script is used up, when it has waited 60 s of virtual time in timed polls without a
// key, or when it has polled a million times without a key, the host throws
// machine::InputClosed{kKeysExhaustedExitCode}. Polls while the program waits for a print
// command do not count and take no virtual time: that wait is in real time, and the
// command bounds it, so a script used up during it ends at the next wait for a key after
// it.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/script/key_notation.h"
#include "frontend/script/screen_snapshot.h"
#include "machine/host.h"
#include "machine/pc.h"

namespace frontend {

inline constexpr int kKeysExhaustedExitCode = 250;
inline constexpr int64_t kIdleLimitMs = 60'000;
inline constexpr int64_t kIdlePollLimit = 1'000'000;

// The speaker's frequency in Hz (0: silence) from a point of the virtual clock on.
struct ToneEvent {
  int hertz = 0;
  int64_t timeMs = 0;
  bool operator==(const ToneEvent&) const = default;
};

// A pause of the program (machine::Pc::Pause) and the screen at its start.
struct PauseEvent {
  int milliseconds = 0;
  ScreenSnapshot screen;  // empty when no machine is attached
};

class ScriptHost : public machine::Host {
 public:
  // today: the date the program reads; none: the local date of the system.
  explicit ScriptHost(std::vector<ScriptItem> script,
                      std::optional<machine::CalendarDate> today = std::nullopt);

  // The machine whose screen <snap> records and whose printer the directives set; it must
  // be attached before the program runs.
  void Attach(machine::Pc& pc);

  // More of the script, for a test that types as it goes.
  void Append(std::vector<ScriptItem> items);
  // An action at the end of the script so far, for a test that looks at the program's state
  // or changes the machine at that point (the printer is switched on while a prompt waits):
  // a poll on which the program waits and reaches it runs the action instead of delivering
  // a key.
  void AppendAction(std::function<void()> action);
  // From now on every pause is recorded with the screen at its start, for a test that looks
  // at what a pause shows; otherwise a pause only moves the virtual clock on.
  void RecordPauses() { recordPauses_ = true; }

  void Present(const machine::Pc& pc) override;
  void PollInput(machine::KeyBuffer& keys, int waitMs) override;
  void Tone(int hertz) override;
  void Sleep(int milliseconds) override;
  machine::CalendarDate Today() override;

  int64_t NowMs() const { return nowMs_; }
  const std::vector<ToneEvent>& Tones() const { return tones_; }
  // Tones of the beep's frequency that were silenced after the beep's length.
  int Beeps() const;
  // The pauses since RecordPauses.
  const std::vector<PauseEvent>& Pauses() const { return pauses_; }
  std::size_t KeysDelivered() const { return keysDelivered_; }
  // Every item and action of the script has been applied and no countdown is running.
  bool Exhausted() const {
    return next_ >= script_.size() && nextAction_ >= actions_.size() && countdown_ == 0;
  }
  const std::vector<ScreenSnapshot>& Snapshots() const { return snapshots_; }

  // Called with each snapshot as it is taken.
  std::function<void(const ScreenSnapshot&)> onSnapshot;

 private:
  // Applies items up to and including the next key (delivered into the key buffer) or up to
  // a <polls:N>, which starts its countdown, or runs the next action if it comes first.
  void ApplyUntilKey(machine::KeyBuffer& keys);
  // Runs the action due before the next item, if there is one; true when it ran.
  bool RunDueAction();
  // The script position before which the next action runs (none: past the end).
  std::size_t NextActionAt() const;
  // At the start and after a key or an action: when a <polls:N> comes before the next key
  // and action, it is reached now.
  void ReachCountdown();
  void Start();
  bool PrintJobRunning() const;
  void Apply(const SnapDirective&);
  void Apply(const PrinterDirective& directive);
  void NoKey(int waitMs);
  machine::Pc& AttachedPc();

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  // Actions by the script position before which they run, in script order.
  std::vector<std::pair<std::size_t, std::function<void()>>> actions_;
  std::size_t nextAction_ = 0;
  std::size_t actionsRun_ = 0;
  int countdown_ = 0;  // > 0: polls until the next key is delivered
  bool started_ = false;
  std::optional<machine::CalendarDate> today_;
  machine::Pc* pc_ = nullptr;

  int64_t nowMs_ = 0;
  int64_t idleMs_ = 0;
  int64_t idlePolls_ = 0;
  std::size_t keysDelivered_ = 0;
  std::vector<ToneEvent> tones_;
  bool recordPauses_ = false;
  std::vector<PauseEvent> pauses_;
  std::vector<ScreenSnapshot> snapshots_;
};

// The weekday (1 = Monday ... 7 = Sunday) of a Gregorian date of the years -32767 to 32767.
int16_t IsoWeekday(int year, int month, int day);
machine::CalendarDate MakeDate(int16_t year, int16_t month, int16_t day);

}  // namespace frontend
