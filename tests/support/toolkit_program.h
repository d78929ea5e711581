#pragma once
// A program for the scripted machine that drives the dialog toolkit by itself: it starts
// the screen layer and the toolkit as the calendar program does, runs the body and ends
// with exit code 0.
#include <functional>

#include "machine/pc.h"
#include "machine/program_run.h"
#include "screen/screen.h"
#include "ui/toolkit.h"

namespace test_support {

using ToolkitBody = std::function<void(ui::Toolkit&)>;

inline machine::Program ToolkitProgram(ToolkitBody body) {
  return [body = std::move(body)](machine::Pc& pc) {
    screen::Screen screen(pc);
    screen.ScreenStartup();
    ui::Toolkit toolkit(pc, screen);
    toolkit.ToolkitStartup();
    body(toolkit);
    return 0;
  };
}

}  // namespace test_support
