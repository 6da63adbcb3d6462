#pragma once
// The estimate program after start-up: passes of form, questions and
// analysis until the member leaves with Esc, then back to the menu.
#include "core/suite.h"
#include "estimate/estimate.h"
#include "estimate/results_screen.h"

namespace kov::estimate {

// The program's whole flow, for runSuiteProgram and suiteMain.
void runEstimateProgram(Suite& suite);

// One pass from a fresh estimate screen: the member leaves (Esc) or asks for
// another pass ("Redo Estimate").
ResultsEnd runEstimatePass(Estimate& estimate);

// From "Perform Analysis": the results frame, the weight stage, the pause,
// the gauge and the results screen.
ResultsEnd runAnalysis(Estimate& estimate);

}  // namespace kov::estimate
