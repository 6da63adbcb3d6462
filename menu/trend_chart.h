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
  std::optional<int> day;  // days since 1970-01-01; nothing for a date no calendar has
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

// The indexes k of the points with a gap in the readings between point
// k - 1 and point k (history/reading_gaps.h); dates no calendar has make
// none.
std::vector<std::size_t> trendGaps(const std::vector<TrendPoint>& points);

// Where the bars stand in a chart `width` cells wide: each bar is the
// points [from, to) averaged, at cell `x`, `cells` wide. A gap in the
// readings is a column of its own between two bars, and no bar averages
// points from both sides of one.
struct TrendBar {
  std::size_t x = 0, cells = 0, from = 0, to = 0;
};
struct TrendLayout {
  std::vector<TrendBar> bars;
  std::vector<std::size_t> gapColumns;
};
TrendLayout layoutOf(const std::vector<TrendPoint>& points, std::size_t width);

// The point a bar shows: its points' average.
TrendPoint barPoint(const std::vector<TrendPoint>& points, const TrendBar& bar);

// One bar's cells, top row first, `height` of them: lit from the scale's
// bottom (for blood pressure from the diastolic) to its value, in half
// cells: ▀ the upper half, ▄ the lower, █ both.
std::string barCells(const TrendPoint& point, const TrendScale& scale, std::size_t height);

// The row (0 the top one of `height`) that a value falls in.
std::size_t rowOf(double value, const TrendScale& scale, std::size_t height);

// The dates under the chart, `width` cells: the first bar's date and the
// last one's, and between them as many as fit, each starting under its
// bar where there is room, none touching the next.
struct DateLabel {
  std::size_t x = 0;  // where the label starts
  std::size_t bar = 0;
  std::string text;
};
std::vector<DateLabel> dateLabels(const std::vector<TrendPoint>& points, const TrendLayout& layout,
                                  std::size_t width);

// A figure as the screens show it: whole numbers plainly, others to one
// decimal ("182", "165.3"); `signed` puts "+" before a rise.
std::string figureText(double value, bool withSign = false);

}  // namespace kov
