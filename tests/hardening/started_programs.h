// The suite's programs as the menu starts them, run on the headless
// machine over a sample data folder, for the tests of damaged and hostile
// input.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "analysis/analysis_flow.h"
#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "menu/menu.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/vitallog_flow.h"

namespace kov::test {

// One of the suite's programs, as the menu starts it.
struct Started {
  const char* name;
  const char* mode;  // the hand-off's mode letter
  Program program;
  std::function<void(Suite&)> flow;
};

inline const Started kVitalLog{"vitallog, log editing", "l", Program::VitalLog, runVitalLog};
inline const Started kSelection{"vitallog, entry selection", "p", Program::VitalLog, runVitalLog};
inline const Started kAnalysis{"vor6ovl", "p", Program::Analysis, analysis::runAnalysisProgram};
inline const Started kEstimate{"estimate", "e", Program::Estimate, estimate::runEstimateProgram};
inline const std::array<Started, 4> kPrograms{kVitalLog, kSelection, kAnalysis, kEstimate};

struct Ended {
  headless::RunResult run;
  ProgramEnd end;
};

inline Ended runProgram(headless::HeadlessMachine& hm, const Started& started) {
  Ended ended;
  ended.run = hm.run([&](Machine& m) {
    ended.end = runSuiteProgram(m, started.program, started.flow);
    return ended.end.status;
  });
  return ended;
}

inline Ended runTheMenu(headless::HeadlessMachine& hm) {
  Ended ended;
  ended.run = hm.run([&](Machine& m) {
    ended.end = runMenu(m);
    return ended.end.status;
  });
  return ended;
}

// Member 1 with a complete first entry, handed to the program in `mode`.
inline void sampleFolder(headless::HeadlessMachine& hm, const std::string& mode) {
  writeMembers(hm, {recordWithLog({'r', "Smith", "Anna", 'f', 5, 6}, sampleEntries(2))});
  writeHandoffFile(hm, handoffFor(mode, 1, 1, "Smith, Anna"));
  writeSettingsFile(hm, "1", "1");
}

}  // namespace kov::test
