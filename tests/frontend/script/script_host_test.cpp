/*
 * Tests the host that plays a key script to the program and keeps a virtual clock, a list of tones
 * and a fixed date. The first tests call PollInput by hand with a key buffer: a timeout of -1
 * waits, 0 only looks, and a positive one waits for that many virtual milliseconds. Once the
 * script is used up, waiting ends in an InputClosed exception instead of hanging. The directive
 * tests run small programs through the fixture, where a script can change printer status, record
 * the screen or time a key by polls.
 */
#include "frontend/script/script_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "machine/halt.h"
#include "machine/key_buffer.h"
#include "machine/printer.h"
#include "support/program_fixture.h"

namespace frontend {
namespace {

// Uses EXPECT because the fatal ASSERT returns without a value and does not compile in a function
// that returns one.
ScriptHost HostFor(std::string_view keys) {
  ParsedScript parsed = ParseKeyNotation(keys);
  EXPECT_TRUE(parsed.Ok());
  return ScriptHost(std::move(parsed.items), MakeDate(1993, 3, 5));
}

// Everything in the key buffer, emptied.
std::vector<int> Drain(machine::KeyBuffer& keys) {
  // An extended key sits in the buffer as two codes, 0 and then its scan code, so F1 drains as 0,
  // 59.
  std::vector<int> codes;
  while (!keys.Empty()) codes.push_back(keys.Pop());
  return codes;
}

using Codes = std::vector<int>;

TEST(ScriptHostDelivery, AWaitingPollDeliversOneKey) {
  ScriptHost host = HostFor("a<F1>b");
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'a'});
  host.PollInput(keys, 50);
  EXPECT_EQ(Drain(keys), (Codes{0, 59}));
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'b'});
  // Counts keys and not buffer codes: F1 is one of the three although it filled two places.
  EXPECT_EQ(host.KeysDelivered(), 3u);
  EXPECT_TRUE(host.Exhausted());
  EXPECT_EQ(host.NowMs(), 0);  // a key that is there takes no time
}

TEST(ScriptHostDelivery, ANonBlockingPollDeliversNothing) {
  ScriptHost host = HostFor("a");
  machine::KeyBuffer keys;
  // However often it is repeated, a poll that does not wait leaves the key in the script for the
  // next waiting one.
  for (int i = 0; i < 5; ++i) host.PollInput(keys, 0);
  EXPECT_TRUE(keys.Empty());
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'a'});
}

// A countdown starts when the key before it is delivered, and the poll that completes it brings
// the next key. For <polls:3> two polls stay empty and the third delivers b; for <polls:2> the
// first waiting poll returns with nothing and the second delivers c.
TEST(ScriptHostDelivery, PollsCountdownDeliversOnTheNthPollOfAnyKind) {
  ScriptHost host = HostFor("a<polls:3>b<polls:2>c");
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'a'});
  // The countdown for b started when a was delivered: non-blocking polls count.
  host.PollInput(keys, 0);
  host.PollInput(keys, 0);
  EXPECT_TRUE(keys.Empty());
  host.PollInput(keys, 0);
  EXPECT_EQ(Drain(keys), Codes{'b'});
  // Waiting polls count as well and do not hurry the key.
  host.PollInput(keys, -1);
  EXPECT_TRUE(keys.Empty());
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'c'});
}

// With no key ahead of it the countdown has no delivery to start from, so the first poll is number
// one and the second brings the key.
TEST(ScriptHostDelivery, PollsAtTheStartCountFromTheFirstPoll) {
  ScriptHost host = HostFor("<polls:2>x");
  machine::KeyBuffer keys;
  host.PollInput(keys, 0);
  EXPECT_TRUE(keys.Empty());
  host.PollInput(keys, 0);
  EXPECT_EQ(Drain(keys), Codes{'x'});
}

TEST(ScriptHostDelivery, WaitingAfterTheLastKeyClosesTheInput) {
  ScriptHost host = HostFor("a");
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  Drain(keys);
  host.PollInput(keys, 0);  // a non-blocking check is still fine
  try {
    host.PollInput(keys, -1);
    FAIL() << "no InputClosed";
  } catch (const machine::InputClosed& closed) {
    EXPECT_EQ(closed.exitCode, kKeysExhaustedExitCode);
  }
}

// The first two polls only count down and return. The third completes the countdown, finds no key
// behind it and closes the input.
TEST(ScriptHostDelivery, ACountdownWithNoKeyAfterItEndsInClosedInput) {
  ScriptHost host = HostFor("<polls:3>");
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  host.PollInput(keys, -1);
  EXPECT_THROW(host.PollInput(keys, -1), machine::InputClosed);
}

TEST(ScriptHostDelivery, ATimedPollingLoopEndsAfterSixtySecondsOfVirtualTime) {
  ScriptHost host = HostFor("");
  machine::KeyBuffer keys;
  int polls = 0;
  try {
    // The counter does not rise for the call that throws, so it stands at the number of polls that
    // returned. At 100 ms each, 599 polls make 59,900 ms and the next one reaches the limit.
    for (; polls < 10000; ++polls) host.PollInput(keys, 100);
    FAIL() << "no InputClosed";
  } catch (const machine::InputClosed& closed) {
    EXPECT_EQ(closed.exitCode, kKeysExhaustedExitCode);
  }
  EXPECT_EQ(host.NowMs(), kIdleLimitMs);
  EXPECT_EQ(polls, 599);  // the 600th poll reaches the limit
}

TEST(ScriptHostDelivery, ANonBlockingPollingLoopIsBounded) {
  ScriptHost host = HostFor("");
  machine::KeyBuffer keys;
  int64_t polls = 0;
  try {
    // Polls without a timeout do not move the clock, so a count has to bound them. The loop stops
    // at twice that limit, which makes the check below fail rather than the test run forever.
    for (; polls < 2 * kIdlePollLimit; ++polls) host.PollInput(keys, 0);
  } catch (const machine::InputClosed&) {
  }
  // Adds the poll that threw, which the loop did not count.
  EXPECT_EQ(polls + 1, kIdlePollLimit);
}

TEST(ScriptHostDelivery, AnActionTakesTheWaitingPollThatReachesIt) {
  ScriptHost host = HostFor("a");
  int actions = 0;
  // Queued between a and b, so it must run after the first key is delivered and before the second.
  host.AppendAction([&actions] { ++actions; });
  host.Append(ParseKeyNotation("b").items);
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'a'});
  host.PollInput(keys, 0);  // a non-blocking poll does not reach it
  EXPECT_EQ(actions, 0);
  host.PollInput(keys, 100);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(keys.Empty());  // the key after the action comes on a later poll
  EXPECT_FALSE(host.Exhausted());
  host.PollInput(keys, -1);
  EXPECT_EQ(Drain(keys), Codes{'b'});
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(host.Exhausted());
  // The poll of 100 ms that ran the action returned at once and cost no virtual time.
  EXPECT_EQ(host.NowMs(), 0);
}

TEST(ScriptHostDelivery, KeysAppendedAfterTheEndArriveAndTheirCountdownStartsAtOnce) {
  ScriptHost host = HostFor("a");
  machine::KeyBuffer keys;
  host.PollInput(keys, -1);
  Drain(keys);
  // Closed input is not final: the host can be given more items and polled again. As the key
  // before them has long been delivered, the countdown starts on appending, and the second poll
  // brings b.
  EXPECT_THROW(host.PollInput(keys, -1), machine::InputClosed);
  host.Append(ParseKeyNotation("<polls:2>b").items);
  host.PollInput(keys, 0);
  EXPECT_TRUE(keys.Empty());
  host.PollInput(keys, 0);
  EXPECT_EQ(Drain(keys), Codes{'b'});
}

// Only Sleep moves the clock here, and a frequency of 0 ends a tone. The first tone sounds for 200
// ms and counts as a beep, the second for 100 ms and does not, and the third is still sounding at
// the end.
TEST(ScriptHostSound, RecordsTonesOnTheVirtualClockAndCountsBeeps) {
  ScriptHost host = HostFor("");
  host.Tone(590);
  host.Sleep(200);
  host.Tone(0);
  host.Sleep(50);
  host.Tone(590);
  host.Sleep(100);  // too short for a beep
  host.Tone(0);
  host.Tone(440);
  EXPECT_EQ(host.Tones(),
            (std::vector<ToneEvent>{{590, 0}, {0, 200}, {590, 250}, {0, 350}, {440, 350}}));
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_EQ(host.NowMs(), 350);
}

TEST(ScriptHostDate, TodayIsTheDateGiven) {
  ScriptHost host = HostFor("");
  const machine::CalendarDate today = host.Today();
  EXPECT_EQ(today.year, 1993);
  EXPECT_EQ(today.month, 3);
  EXPECT_EQ(today.day, 5);
  EXPECT_EQ(today.weekday, 5);  // Friday
}

TEST(ScriptHostDate, WeekdayAgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  for (int y = 0; y <= 9999; y += 7) {
    for (unsigned m = 1; m <= 12; m += 1) {
      // The day varies with the month but stays between 1 and 28, so it exists in each month:
      // January takes the 4th, September the 28th and October, after the wrap, the 3rd.
      const year_month_day date{year{y}, month{m}, day{(m * 3) % 28 + 1}};
      const unsigned expected = weekday{sys_days{date}}.iso_encoding();  // 1 = Monday
      ASSERT_EQ(IsoWeekday(y, static_cast<int>(m), static_cast<int>((m * 3) % 28 + 1)),
                static_cast<int>(expected))
          << y << "-" << m;
    }
  }
}

// Directives act on the machine; these run small programs through the fixture.
class ScriptDirectives : public test_support::ProgramTest {};

TEST_F(ScriptDirectives, PrinterStatusChangesBeforeTheNextKey) {
  std::vector<std::pair<int, int>> seen;  // status of ports 0 and 1 after each key
  // Each directive takes effect with the key after it. When a has been read, port 1 still reports
  // no printer, because its directive stands before b; the value set there then lasts through c.
  const auto outcome = Run("<printer:off>a<printer:1:90>b<printer:on>c", [&](machine::Pc& pc) {
    for (int i = 0; i < 3; ++i) {
      pc.ReadKeyCode();
      seen.emplace_back(pc.Lpt1().Status(0), pc.Lpt1().Status(1));
    }
    return 0;
  });
  EXPECT_EQ(outcome.exitCode, 0);
  using machine::printer_status::kNoPrinter;
  using machine::printer_status::kOffline;
  using machine::printer_status::kReady;
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                      {kOffline, kNoPrinter}, {kOffline, 0x90}, {kReady, 0x90}}));
}

// The first look finds the printer offline, and the timed poll after it applies the directive
// without delivering a key. The next look finds the printer ready, so exactly one poll of 100 ms
// has passed.
TEST_F(ScriptDirectives, PrinterPromptSeesTheDirectiveOnItsTimedPoll) {
  // Like the prompt to switch the printer on: poll keys and printer status in turn.
  const auto outcome = Run("<printer:off>D<printer:on>", [](machine::Pc& pc) {
    pc.ReadKeyCode();
    while (pc.Lpt1().Status(0) != machine::printer_status::kReady) {
      if (pc.KeyWaiting(100)) return 2;
    }
    return 1;
  });
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(VirtualTimeMs(), 100);
}

// The printer never becomes ready and no key follows D, so the polls use up the idle time. The
// fixture reports the closed input as an outcome, and neither return is reached.
TEST_F(ScriptDirectives, APromptThatNeverGetsAnAnswerEndsAfterSixtySeconds) {
  const auto outcome = Run("<printer:off>D", [](machine::Pc& pc) {
    pc.ReadKeyCode();
    while (pc.Lpt1().Status(0) != machine::printer_status::kReady) {
      if (pc.KeyWaiting(100)) return 2;
    }
    return 1;
  });
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_EQ(outcome.exitCode, kKeysExhaustedExitCode);
  EXPECT_EQ(VirtualTimeMs(), kIdleLimitMs);
}

TEST_F(ScriptDirectives, PollsPressAKeyInTheMiddleOfPrinting) {
  int brokenAt = 0;
  const auto outcome = Run("P<polls:5><Esc>", [&](machine::Pc& pc) -> int {
    pc.ReadKeyCode();
    for (int line = 1; line <= 100; ++line) {
      if (pc.KeyWaiting()) {
        brokenAt = line;
        return pc.ReadKeyCode();
      }
    }
    return 0;
  });
  EXPECT_EQ(brokenAt, 5);
  EXPECT_EQ(outcome.exitCode, 27);
}

TEST_F(ScriptDirectives, DirectivesBeforeACountdownAtTheStartApplyBeforeTheProgramRuns) {
  int status = 0;
  // Declared outside the program so that the line at which it returned can still be read after the
  // run.
  int line = 0;
  const auto outcome = Run("<printer:off><polls:2>x", [&](machine::Pc& pc) -> int {
    // Read before the first poll, so the directive must already have been applied when the program
    // starts.
    status = pc.Lpt1().Status(0);
    for (line = 1; line <= 10; ++line) {
      if (pc.KeyWaiting()) return pc.ReadKeyCode();
    }
    return 0;
  });
  EXPECT_EQ(status, machine::printer_status::kOffline);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(outcome.exitCode, 'x');
}

TEST_F(ScriptDirectives, SnapRecordsTheScreenWhenTheProgramWaitsNext) {
  // The last snapshot has no key behind it. The third wait takes it and then closes the input, so
  // the program ends there without returning 0.
  const auto outcome = Run("<snap>x<snap>y<snap>", [](machine::Pc& pc) {
    pc.Video().Teletype('A');
    pc.ReadKeyCode();
    pc.Video().Teletype('B');
    pc.ReadKeyCode();
    pc.Video().Teletype('C');
    pc.ReadKeyCode();
    return 0;
  });
  EXPECT_TRUE(outcome.keysRanOut);
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_EQ(Snapshots()[0].RowText(1), "A");
  EXPECT_EQ(Snapshots()[1].RowText(1), "AB");
  EXPECT_EQ(Snapshots()[2].RowText(1), "ABC");
  // Nothing is written after the last snapshot, so it must equal the final screen, cursor and all.
  EXPECT_EQ(Snapshots()[2], Screen());
}

// A pause copies the screen only for a test that asks: a long scripted run keeps no copy
// per pause.
TEST_F(ScriptDirectives, PausesAreRecordedWithTheirScreenOnlyWhenAsked) {
  const Program pausing = [](machine::Pc& pc) {
    pc.Video().Teletype('A');
    pc.Pause(100);
    return 0;
  };
  Run("", pausing);
  EXPECT_TRUE(Pauses().empty());
  EXPECT_EQ(VirtualTimeMs(), 100);

  // Applies to runs that follow; the one above stays without records.
  RecordPauses();
  Run("", pausing);
  ASSERT_EQ(Pauses().size(), 1u);
  EXPECT_EQ(Pauses()[0].milliseconds, 100);
  EXPECT_EQ(Pauses()[0].screen.RowText(1), "A");
  // Still 100 and not 200, since the virtual clock starts afresh with each run.
  EXPECT_EQ(VirtualTimeMs(), 100);
}

}  // namespace
}  // namespace frontend
