/*
 * Wraps the program in a restart loop that the fixture runs on its scripted machine, with a state
 * check hooked into the main menu. Loop and hook write their counts and the first broken rule into
 * one shared result; the outcome and final key count join it once the fixture returns.
 */
#include "reliability/observed_run.h"

#include <optional>

#include "app/program.h"
#include "ui/colour_set.h"

namespace reliability {

namespace {

// What must hold at the top of every pass of the main menu loop; empty when it does.
std::string CheckMainMenuState(const app::Program& program, const ui::ColourValues& colours) {
  const ui::Toolkit& tk = program.tk;
  if (tk.windows.MaxMakedWin() != 0) {
    return "MaxMakedWin() is " + std::to_string(tk.windows.MaxMakedWin());
  }
  if (!tk.windows.ShownOrder().empty()) return "ShownOrder is not empty";
  if (!tk.windows.BiWaList().empty()) return "BiWaList is not empty";
  if (program.screen.windows.Count() != 0) {
    return std::to_string(program.screen.windows.Count()) + " screen windows are left";
  }
  if (tk.keys.HelpOpen()) return "the help is marked open";
  if (tk.HelpTopic != "Index") return "HelpTopic is \"" + tk.HelpTopic + "\"";
  if (tk.colours.Values() != colours) return "the colour set has changed";
  return {};
}

}  // namespace

ObservedRun RunObserved(test_support::ProgramFixture& fixture, std::string_view keys,
                        std::size_t restartBefore) {
  ObservedRun run;
  const auto delivered = [&fixture] { return fixture.Machine().Host().KeysDelivered(); };
  const frontend::Program program = [&](machine::Pc& pc) {
    int exitCode = 0;
    // The body runs before the bound is tested, so a bound of 0 gives one life; with 5000, a life
    // ending at 1200 keys is followed by another.
    do {
      app::Program life(pc);
      ++run.lives;
      // Empty again for each life, so colours are compared within a life, not across a restart.
      std::optional<ui::ColourValues> colours;
      life.onMainMenu = [&](const app::Program& p) {
        ++run.mainMenuPasses;
        if (!colours) colours = p.tk.colours.Values();
        // Later passes still count but go unchecked, so the first violation is not overwritten.
        if (!run.violation.empty()) return;
        const std::string broken = CheckMainMenuState(p, *colours);
        if (broken.empty()) return;
        run.violation = broken + " at the main menu after " + std::to_string(delivered()) +
                        " keys (program run " + std::to_string(run.lives) + ")";
      };
      exitCode = life.Run();
    } while (delivered() < restartBefore);
    // Only the last life's exit code gets out.
    return exitCode;
  };
  run.outcome = fixture.Run(keys, program);
  run.keysDelivered = delivered();
  return run;
}

}  // namespace reliability
