#include "analysis/analysis_flow.h"

#include "analysis/analysis_report.h"
#include "analysis/analysis_run.h"
#include "analysis/analysis_screen.h"
#include "core/gauge.h"
#include "core/return_to_menu.h"
#include "core/screen_kit.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov::analysis {
namespace {

// A hand-written kov.ovl may name any entry; reading past the nine would
// analyse bytes that are no log entry.
void checkSelectedEntry(const Suite& suite) {
  if (suite.selectedEntry < 1 || suite.selectedEntry > kLogEntryCount) {
    throw SuiteError(Failure::BadRecordNumber, "entry " + std::to_string(suite.selectedEntry));
  }
}

// Enter redoes the analysis, F2 (or "<", the same last character) prints,
// Esc leaves; every other key is ignored.
void runKeyLoop(Suite& suite, AnalysisRun& run) {
  for (;;) {
    switch (keys::code(readKey(suite))) {
      case keys::kEnter:
        return;
      case keys::kF2:
        printReport(suite, run);
        break;
      case keys::kEsc:
        run.exit = true;
        return;
      default:
        break;
    }
  }
}

// One pass: screen, entry, score, gauge, results and the member's keys.
bool analyseOnce(Suite& suite) {
  drawAnalysisScreen(suite);
  AnalysisRun run = fetchEntry(suite);
  run.score = scoreAnalysis(run.record);
  const GaugeProfile& profile = analysisGaugeProfile();
  const GaugeTables tables = buildGaugeTables(profile);
  showWaitMessage(suite);
  timedWait(suite, 5);
  runGaugeSequence(suite, run.score, profile, tables, [&](const GaugeResult& gauge) {
    run.bandWord = gauge.bandWord;
    run.gaugeLevel = gauge.level;
    showResults(suite, run);
    runKeyLoop(suite, run);
  });
  return !run.exit;
}

}  // namespace

void runAnalysisProgram(Suite& suite) {
  checkSelectedEntry(suite);
  while (analyseOnce(suite)) {
  }
  returnToMenu(suite);
}

}  // namespace kov::analysis
