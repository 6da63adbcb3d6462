#pragma once
// The trend of one sign over the readings: the numbers it is drawn from,
// their figures (lowest, highest, average, change since the first), and the
// chart as rows of code-page-437 block cells, two points a cell high.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "history/reading.h"
#include "history/reading_statistics.h"
#include "history/units.h"

namespace kov {

// What a trend is drawn for: a charted sign, or the blood pressure, its
// systolic with the diastolic under it.
struct TrendSign {
  history::Sign high;
  std::optional<history::Sign> low;
};
// Each charted sign in the order of the sign table, the pair as one.
std::vector<TrendSign> trendSigns();

// "Weight (kg)", "Blood pressure (mmHg)"...: in the unit `units` shows.
std::string trendSignName(const TrendSign& sign, const history::DisplayUnits& units = {});
// "weight", "blood pressure": the name as a sentence has it.
std::string trendSignWords(const TrendSign& sign);

// One reading as the chart sees it: the sign's number, and for blood
// pressure the diastolic as `low` under the systolic as `high`.
struct TrendPoint {
  std::string date;
  double high = 0;
  std::optional<double> low;
};

// The readings (oldest first) that hold the sign's numbers, the last
// `lastN` of them (0: all), each number in the unit `units` shows.
std::vector<TrendPoint> trendPoints(const std::vector<history::Reading>& oldestFirst, const TrendSign& sign,
                                    std::size_t lastN, const history::DisplayUnits& units = {});

// The figures of the highs, or of the lows; nothing without points.
std::optional<history::Figures> figuresOf(const std::vector<TrendPoint>& points, bool ofLows);

// The chart's value range: from the lowest low (or high) to the highest
// high, widened by one each way when all are equal.
struct TrendScale {
  double bottom = 0, top = 0;
};
TrendScale scaleOf(const std::vector<TrendPoint>& points);

// `height` rows (top row first) of `width` cells: each reading a bar from
// the scale's bottom (for blood pressure from the diastolic) to its value,
// in half cells: ▀ the upper half, ▄ the lower, █ both. Readings share the
// width evenly; more readings than cells are averaged, a cell each.
std::vector<std::string> chartRows(const std::vector<TrendPoint>& points, const TrendScale& scale,
                                   std::size_t width, std::size_t height);

// A figure as the screens show it: whole numbers plainly, others to one
// decimal ("182", "165.3"); `signed` puts "+" before a rise.
std::string figureText(double value, bool withSign = false);

}  // namespace kov
