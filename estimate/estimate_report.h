#pragma once
// F2 on the results screen: the date dialog, then the two-page report.
#include "estimate/estimate.h"

namespace kov::estimate {

// Asks for the date and the page settings and prints unless the member
// cancels. True when the report went to the printer. Then what the dialog
// (and a printer failure) covered is back.
bool printEstimateReport(Estimate& estimate);

}  // namespace kov::estimate
