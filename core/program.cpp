/*
 * Runs start-up and the flow under one try; a SuiteError from either has already destroyed the
 * Suite, so the message goes out through the Machine's own screen.
 */
#include "core/program.h"

#include <optional>

#include "platform/errors.h"

namespace kov {

void showStopMessage(Screen& screen, const std::string& message) {
  screen.showCursor(false);
  screen.setColour(7, 0);
  screen.writeAt(10, 25, message);
}

ProgramEnd runSuiteProgram(Machine& machine, Program program, const std::function<void(Suite&)>& flow) {
  try {
    Suite suite = startUp(machine, program);
    flow(suite);
    return {};
  } catch (const SuiteError& error) {
    showStopMessage(machine.screen, error.fullText());
    return {2, error.fullText()};
  }
}

}  // namespace kov
