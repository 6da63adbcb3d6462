#pragma once
// How the report names and draws each sign: its unit, its line, and for
// the blood pressure the ACC/AHA category bands behind it.
#include <string_view>
#include <vector>

#include "history/reading.h"
#include "reports/time_chart.h"

namespace kov::reports {

struct SignStyle {
  std::string_view name;  // "Systolic"
  std::string_view unit;  // "mmHg"
  LineStyle line;
  double showFrom = 0, showTo = 0;  // kept on the chart's axis
};

const SignStyle& signStyle(history::Sign sign);

// The bands of the guideline for systolic and diastolic; none for others.
// Each band is lighter the safer it is, so it reads in grey as well.
std::vector<Band> bandsOf(history::Sign sign);

}  // namespace kov::reports
