#pragma once
// What a member's readings say taken together: the figures of a run of
// values (lowest, highest, average, change), the blood pressure category
// of a reading and how many fall in each, and the summary of a history.
// The History screen, the trends and the report all count here.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/bp_category.h"
#include "history/reading.h"

namespace kov::history {

struct Figures {
  double lowest = 0, highest = 0, average = 0;
  double change = 0;  // last less first
};
// The figures of values oldest first; nothing without values.
std::optional<Figures> figuresOf(std::span<const double> oldestFirst);

// The reading's blood pressure category, when both pressures are there.
std::optional<BpCategory> categoryOf(const Reading& reading);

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
  std::array<SignSummary, kSignCount> signs{};         // by Sign
  std::array<int, kBpCategoryCount> categoryCounts{};  // by BpCategory
  int unclassified = 0;                                // readings without both pressures

  const SignSummary& of(Sign sign) const { return signs[static_cast<std::size_t>(sign)]; }
};

// `readings` oldest first, as the history gives them; "latest" is the last
// dated reading, or the last one when none has a calendar date.
HistorySummary summarise(const std::vector<Reading>& readings);

}  // namespace kov::history
