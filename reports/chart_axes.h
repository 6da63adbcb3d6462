#pragma once
// The axes of the report's charts: days on the time axis with ISO labels,
// round numbers on the value axis.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kov::reports {

// Days since 1970-01-01 of "YYYY-MM-DD"; nothing for anything else.
std::optional<int> dayNumber(std::string_view isoDate);
std::string isoDate(int dayNumber);

struct Tick {
  double at;  // a day number or a value
  std::string label;
};

struct Axis {
  double from = 0;
  double to = 1;
  std::vector<Tick> ticks;
};

// The time axis around the days from `first` to `last`, with at most
// `maxTicks` labelled ticks: days, months or years as the span asks.
Axis timeAxis(int first, int last, int maxTicks);

// The value axis around `lowest` to `highest`, ending on round numbers.
Axis valueAxis(double lowest, double highest, int maxTicks);

}  // namespace kov::reports
