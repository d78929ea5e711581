/*
 * Plays a parsed script to the emulated PC in place of a user, on a millisecond clock of its own.
 * The program's polls drive it: PollInput counts down or calls ApplyUntilKey, which moves next_
 * through the script until a key is pushed, an action has run or a directive holds it. A poll that
 * brought neither key nor action goes to NoKey, which moves the clock and ends a run that is
 * stuck. After a key or an action ReachCountdown looks ahead, so that a <polls:N> starts counting
 * before the next poll.
 */
#include "frontend/script/script_host.h"

#include <chrono>
#include <ctime>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "machine/halt.h"

namespace frontend {

ScriptHost::ScriptHost(std::vector<ScriptItem> script, std::optional<machine::CalendarDate> today)
    : script_(std::move(script)), today_(today) {}

void ScriptHost::Attach(machine::Pc& pc) {
  pc_ = &pc;
  Start();
}

// The start of the script is reached once a machine is there for its directives, or at
// the first poll of a host that has none.
void ScriptHost::Start() {
  if (started_) return;
  started_ = true;
  ReachCountdown();
}

void ScriptHost::Append(std::vector<ScriptItem> items) {
  // Once everything before has been applied, the end of the script counts as reached.
  const bool reached = started_ && Exhausted();
  script_.insert(script_.end(), std::make_move_iterator(items.begin()),
                 std::make_move_iterator(items.end()));
  // Without this a <polls:N> just appended would start only at the next waiting poll, and
  // non-blocking polls before it would not count.
  if (reached) ReachCountdown();
}

void ScriptHost::AppendAction(std::function<void()> action) {
  // The position is the script's present length, which never shrinks, so actions_ stays sorted and
  // NextActionAt need look at one entry only.
  actions_.emplace_back(script_.size(), std::move(action));
}

void ScriptHost::Present(const machine::Pc&) {}

void ScriptHost::PollInput(machine::KeyBuffer& keys, int waitMs) {
  Start();
  const std::size_t before = keysDelivered_ + actionsRun_;
  // With <polls:3> the countdown goes 3, 2, 1, 0: the first two polls apply nothing, even when the
  // program waits, and the third applies the script, even when it does not.
  if (countdown_ > 0) {
    if (--countdown_ == 0) ApplyUntilKey(keys);
  } else if (waitMs != 0) {
    ApplyUntilKey(keys);
  }
  if (keysDelivered_ + actionsRun_ != before) {
    idleMs_ = 0;
    idlePolls_ = 0;
    return;
  }
  NoKey(waitMs);
}

void ScriptHost::NoKey(int waitMs) {
  const machine::InputClosed closed{kKeysExhaustedExitCode};
  if (waitMs < 0 && Exhausted()) throw closed;
  // The program waits for a print command in real time, which the command bounds: that
  // wait is neither virtual time nor idle.
  if (PrintJobRunning()) return;
  if (waitMs > 0) {
    nowMs_ += waitMs;
    idleMs_ += waitMs;
  }
  // Timed polls of 100 ms meet the time limit on the 600th in a row without a key or action; polls
  // with waitMs 0 or -1 only add to the count.
  if (++idlePolls_ >= kIdlePollLimit || idleMs_ >= kIdleLimitMs) throw closed;
}

bool ScriptHost::PrintJobRunning() const {
  return pc_ != nullptr && pc_->Lpt1().JobRunning();
}

void ScriptHost::ApplyUntilKey(machine::KeyBuffer& keys) {
  while (!RunDueAction() && next_ < script_.size()) {
    // next_ stays on the <jobend>, so the next poll that gets here tests it again.
    if (std::holds_alternative<JobEndDirective>(script_[next_]) && PrintJobRunning()) return;
    const ScriptItem& item = script_[next_++];
    if (const auto* key = std::get_if<machine::Key>(&item)) {
      keys.Push(*key);
      ++keysDelivered_;
      ReachCountdown();
      return;
    }
    if (const auto* polls = std::get_if<PollsDirective>(&item)) {
      countdown_ = polls->polls;
      return;
    }
    if (const auto* printer = std::get_if<PrinterDirective>(&item)) Apply(*printer);
    if (const auto* snap = std::get_if<SnapDirective>(&item)) Apply(*snap);
  }
}

std::size_t ScriptHost::NextActionAt() const {
  return nextAction_ < actions_.size() ? actions_[nextAction_].first
                                       : std::numeric_limits<std::size_t>::max();
}

bool ScriptHost::RunDueAction() {
  // Equality is enough, as neither loop over the script steps past an action's position. Two
  // actions at one position run on two polls.
  if (NextActionAt() != next_) return false;
  // Taken out first: the action may append to the script.
  const std::function<void()> action = std::move(actions_[nextAction_++].second);
  ++actionsRun_;
  action();
  ReachCountdown();
  return true;
}

void ScriptHost::ReachCountdown() {
  // Looks ahead before it applies anything, as directives with no <polls:N> behind them are left
  // for a later poll. After a key, <snap><polls:3> takes the snapshot now and sets the countdown
  // to 3; a <snap> followed by a key stays where it is.
  std::size_t i = next_;
  const std::size_t actionAt = NextActionAt();
  // A <jobend> on the way is a point the countdown cannot pass: it is reached after it.
  while (i < script_.size() && i < actionAt && !std::holds_alternative<machine::Key>(script_[i]) &&
         !std::holds_alternative<PollsDirective>(script_[i]) &&
         !std::holds_alternative<JobEndDirective>(script_[i])) {
    ++i;
  }
  if (i >= script_.size() || i >= actionAt || !std::holds_alternative<PollsDirective>(script_[i])) {
    return;
  }
  while (next_ <= i) {
    const ScriptItem& item = script_[next_++];
    if (const auto* printer = std::get_if<PrinterDirective>(&item)) Apply(*printer);
    if (const auto* snap = std::get_if<SnapDirective>(&item)) Apply(*snap);
    if (const auto* polls = std::get_if<PollsDirective>(&item)) countdown_ = polls->polls;
  }
}

machine::Pc& ScriptHost::AttachedPc() {
  if (pc_ == nullptr) throw std::logic_error("script directive before a machine is attached");
  return *pc_;
}

void ScriptHost::Apply(const SnapDirective&) {
  snapshots_.push_back(TakeSnapshot(AttachedPc().Video()));
  if (onSnapshot) onSnapshot(snapshots_.back());
}

void ScriptHost::Apply(const PrinterDirective& directive) {
  AttachedPc().Lpt1().SetStatus(directive.port, directive.status);
}

void ScriptHost::Tone(int hertz) {
  tones_.push_back(ToneEvent{hertz, nowMs_});
}

void ScriptHost::Sleep(int milliseconds) {
  if (recordPauses_) {
    pauses_.push_back(
        PauseEvent{milliseconds, pc_ != nullptr ? TakeSnapshot(pc_->Video()) : ScreenSnapshot{}});
  }
  // A pause moves the clock but is not idle time, so idleMs_ is left alone.
  if (milliseconds > 0) nowMs_ += milliseconds;
}

int ScriptHost::Beeps() const {
  int beeps = 0;
  // Looks at neighbouring pairs, so a beep that changes to another frequency, or is never
  // silenced, does not count. Writing i + 1 keeps the bound from wrapping when there are no tones.
  for (std::size_t i = 0; i + 1 < tones_.size(); ++i) {
    if (tones_[i].hertz == machine::kBeepHertz && tones_[i + 1].hertz == 0 &&
        tones_[i + 1].timeMs - tones_[i].timeMs == machine::kBeepMs) {
      ++beeps;
    }
  }
  return beeps;
}

machine::CalendarDate ScriptHost::Today() {
  if (today_) return *today_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return MakeDate(static_cast<int16_t>(local.tm_year + 1900),
                  static_cast<int16_t>(local.tm_mon + 1), static_cast<int16_t>(local.tm_mday));
}

int16_t IsoWeekday(int year, int month, int day) {
  const std::chrono::sys_days date{std::chrono::year_month_day{
      std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
      std::chrono::day{static_cast<unsigned>(day)}}};
  return static_cast<int16_t>(std::chrono::weekday{date}.iso_encoding());  // 1 = Monday
}

machine::CalendarDate MakeDate(int16_t year, int16_t month, int16_t day) {
  return machine::CalendarDate{year, month, day, IsoWeekday(year, month, day)};
}

}  // namespace frontend
