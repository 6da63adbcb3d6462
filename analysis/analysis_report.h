#pragma once
// The one-page printed report of an analysis: 39 lines with the member, the
// date of the entry, a mark on the rating line and the six signs.
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "core/suite.h"

namespace kov::analysis {

inline constexpr int kReportLines = 39;

// The report's lines as printed, without the page's margin and fill lines.
// A line may run past the 78 columns of the template where an overlay does.
std::vector<std::string> reportLines(const Suite& suite, const AnalysisRun& run);

// F2: the print set-up dialog and the page; then what the dialog (and a
// failing printer's message) covered is put back.
void printReport(Suite& suite, const AnalysisRun& run);

}  // namespace kov::analysis
