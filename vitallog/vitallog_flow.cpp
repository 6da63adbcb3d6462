#include "vitallog/vitallog_flow.h"

#include <string>

#include "core/handoff.h"
#include "core/handoff_lock.h"
#include "core/return_to_menu.h"
#include "core/screen_kit.h"
#include "platform/errors.h"
#include "vitallog/entry_selection.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_editor.h"
#include "vitallog/log_screen.h"
#include "vitallog/log_state.h"

namespace kov {
namespace {

// The last cell of the screen, before another program takes it over.
void parkCursor(Suite& suite) {
  setColour(suite, kLogColours.lastCell);
  suite.screen().writeAt(25, 80, " ");
}

void leaveProgram(Suite& suite) {
  suite.screen().showCursor(false);
  parkCursor(suite);
}

bool rewriteHandoff(Suite& suite) {
  try {
    // Not over a hand-off of another copy that its program has still to read.
    const HandoffLock handoffLock = HandoffLock::take(suite.dataPath("kov.ovl"));
    writeHandoff(suite.dataPath("kov.ovl"), suite.handoff, suite.dataName("kov.ovl"));
    return true;
  } catch (const SuiteError&) {
    return false;
  }
}

// Without the new entry number the analysis would score an old entry.
void reportHandoffNotWritten(Suite& suite) {
  showFailureLine(suite, kHandoffNotWrittenText);
  if (suite.machine.keyboard.waitForKey(3)) suite.machine.keyboard.poll();
}

void showAnalysisBanner(Screen& screen) {
  screen.setColour(7, 0);
  screen.writeAt(14, 20, std::string(41, ' '));
  screen.writeAt(15, 20, "          Please wait:                   ");
  screen.writeAt(16, 20, std::string(41, ' '));
  screen.setColour(23, 0);
  screen.writeAt(15, 42, " Working");
}

void leaveLogEditing(Suite& suite, const LogState& state) {
  if (state.logSaved) {
    suite.handoff.text3 = "v";
    // A hand-off that cannot be rewritten only loses the saved mark; the
    // log itself is stored, and the member is told before the menu comes.
    if (!rewriteHandoff(suite)) {
      showFailureLine(suite, kSavedMarkNotWrittenText);
      if (suite.machine.keyboard.waitForKey(3)) suite.machine.keyboard.poll();
    }
  }
  returnToMenu(suite);
}

void startAnalysis(Suite& suite, int chosenEntry) {
  suite.handoff.entryNumber = static_cast<std::int16_t>(chosenEntry);
  if (!rewriteHandoff(suite)) {
    reportHandoffNotWritten(suite);
    returnToMenu(suite);
    return;
  }
  if (suite.driveLetter == 'A') showAnalysisBanner(suite.screen());
  parkCursor(suite);
  startProgram(suite, "vor6ovl");
}

}  // namespace

void runVitalLog(Suite& suite) {
  LogState state;
  drawLogScreen(suite, state);
  if (suite.handoff.modeLetter == "l") {
    runLogEditor(suite, state);
    leaveProgram(suite);
    leaveLogEditing(suite, state);
    return;
  }
  const std::optional<int> chosen = runEntrySelection(suite, state);
  leaveProgram(suite);
  if (chosen) {
    startAnalysis(suite, *chosen);
  } else {
    returnToMenu(suite);
  }
}

}  // namespace kov
