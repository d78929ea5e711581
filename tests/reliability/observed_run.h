#pragma once
// Runs the whole program on a fixture's scripted machine and watches it each time the main
// menu is back: then no window may be left on the window stack, no please-wait window
// open, no screen window made, the help closed with its topic back at "Index", and the
// colour set as it was on the first pass.
#include <cstddef>
#include <string>
#include <string_view>

#include "support/program_fixture.h"

namespace reliability {

struct ObservedRun {
  test_support::RunOutcome outcome;
  int lives = 0;           // program runs started on the machine
  int mainMenuPasses = 0;  // passes of the main menu loop, all lives together
  std::size_t keysDelivered = 0;
  std::string violation;  // the first broken invariant, empty when none
};

// Runs the program with the keys. A program that ends in an orderly way before
// `restartBefore` keys have been delivered is started again on the same machine, as a
// user starts it again from the command line, so that a long script is used up.
ObservedRun RunObserved(test_support::ProgramFixture& fixture, std::string_view keys,
                        std::size_t restartBefore = 0);

}  // namespace reliability
