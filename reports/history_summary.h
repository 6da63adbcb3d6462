#pragma once
// What the report says of a member's readings as a whole: the period they
// cover, the latest values, averages, extremes and the blood pressure
// categories.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "history/bp_category.h"
#include "history/reading.h"

namespace kov::reports {

// The signs the report charts and sums up, in its order.
inline constexpr std::array<history::Sign, 6> kReportSigns = {
    history::Sign::Weight,    history::Sign::Pulse,       history::Sign::Systolic,
    history::Sign::Diastolic, history::Sign::Cholesterol, history::Sign::Triglyceride};

struct SignSummary {
  int count = 0;                 // readings with a number for this sign
  std::optional<double> latest;  // of the latest reading that has one
  std::string latestDate;
  double average = 0;
  double lowest = 0;
  double highest = 0;
};

struct HistorySummary {
  int readings = 0;
  int undated = 0;        // readings without a calendar date
  std::string firstDate;  // calendar dates, "" when there is none
  std::string lastDate;
  std::array<SignSummary, kReportSigns.size()> signs{};
  std::array<int, 5> categoryCounts{};  // by history::BpCategory
  int unclassified = 0;                 // readings without both pressures
};

// `readings` oldest first, as the history gives them; "latest" is the last
// dated reading, or the last one when none has a calendar date.
HistorySummary summarise(const std::vector<history::Reading>& readings);

// The category of one reading, if both pressures are there.
std::optional<history::BpCategory> categoryOf(const history::Reading& reading);

}  // namespace kov::reports
