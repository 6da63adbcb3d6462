#pragma once
// vor6ovl's own flow: analysis runs of the chosen log entry until Esc, then
// back to the menu program.
#include "core/suite.h"

namespace kov::analysis {

// The whole program after start-up. Throws SuiteError(BadRecordNumber),
// before anything is drawn, when the hand-off names no entry from 1 to 9.
void runAnalysisProgram(Suite& suite);

}  // namespace kov::analysis
