#pragma once
// Running one program of the suite: start-up, the program's own flow and its
// way out, with the start-up error policy at the top.
#include <functional>
#include <string>

#include "core/suite.h"

namespace kov {

struct ProgramEnd {
  int status = 0;       // 0, or 2 after a stop
  std::string message;  // what stopped it, for stderr: "File not found: kov.ovl"
};

// Start-up, then `flow` (which ends by returning to the menu or starting the
// next program). A failure that stops the program is shown at row 10,
// column 25 and returned with status 2.
ProgramEnd runSuiteProgram(Machine& machine, Program program, const std::function<void(Suite&)>& flow);

// Shows a stop message where the suite shows it: row 10, column 25.
void showStopMessage(Screen& screen, const std::string& message);

}  // namespace kov
