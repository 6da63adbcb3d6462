#pragma once
// The analysis screen: title bar, the RATINGS panel with its five gauge bars,
// the SIGNS table; and the results display that the gauge hands over to.
#include "analysis/analysis_run.h"
#include "core/suite.h"

namespace kov::analysis {

// The whole screen at the start of a run, every bar empty.
void drawAnalysisScreen(Suite& suite);
// "Please Wait: Analyzing" on row 9, while the gauge is prepared.
void showWaitMessage(Suite& suite);
// After the gauge: the rating line, the six signs with their advice, with
// tones (or silent waits) between them, "Analysis is Complete", the key-help
// line and "F2-Print".
void showResults(Suite& suite, const AnalysisRun& run);

}  // namespace kov::analysis
