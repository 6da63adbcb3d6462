#pragma once
// How the report draws each sign: its line, as the sign table styles it,
// and for the blood pressure the ACC/AHA category bands behind it.
#include <vector>

#include "history/reading.h"
#include "reports/time_chart.h"

namespace kov::reports {

LineStyle lineStyleOf(history::Sign sign);

// A band for each category of the sign, from the lowest up; none for a
// sign without categories. Each band is lighter the safer it is, so it
// reads in grey as well.
std::vector<Band> bandsOf(history::Sign sign);

}  // namespace kov::reports
