#pragma once
// The main menu on the bottom row under the framed title line.
namespace app {

class Program;

void MainMenu(Program& program);

}  // namespace app
