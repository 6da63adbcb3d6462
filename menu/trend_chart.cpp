#include "menu/trend_chart.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "history/calendar_day.h"
#include "history/reading_gaps.h"
#include "history/signs.h"

namespace kov {
namespace {

using history::Sign;

constexpr char kUpperHalf = '\xDF';  // ▀
constexpr char kLowerHalf = '\xDC';  // ▄
constexpr char kFullBlock = '\xDB';  // █

// A half-cell level from 0 (the lower half of the bottom row) to 2 height - 1.
std::size_t levelOf(double value, const TrendScale& scale, std::size_t height) {
  // A height of 12 gives levels 0 to 23. A height of 0 would wrap around, so chartRows returns
  // before it gets here.
  const double top = static_cast<double>(2 * height - 1);
  // On a scale of 160 to 170 with 12 rows, 165 gives 0.5 * 23 = 11.5, rounded to level 12. The
  // division needs top and bottom to differ, which scaleOf ensures.
  const double level = std::round((value - scale.bottom) / (scale.top - scale.bottom) * top);
  return static_cast<std::size_t>(std::clamp(level, 0.0, top));
}

// The cell each half-cell pair shows: both halves lit, one, or none.
char cellOf(bool lowerOn, bool upperOn) {
  if (lowerOn && upperOn) return kFullBlock;
  if (lowerOn) return kLowerHalf;
  return upperOn ? kUpperHalf : ' ';
}

// Bars and gaps share the width: a bar takes `run` cells (a blank after
// it once a run is three cells or more), a gap `gapCells`.
constexpr std::size_t kWidestRun = 6;
constexpr std::size_t kLabelSpace = 3;  // blanks at least between two dates

std::optional<int> dayOf(const std::string& date) {
  const auto day = history::calendarDay(date);
  if (!day) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days{*day}.time_since_epoch().count());
}

// The points split at the gaps: the index each run starts at, then n.
std::vector<std::size_t> runStarts(const std::vector<TrendPoint>& points, std::size_t width) {
  std::vector<std::size_t> starts{0};
  const std::vector<std::size_t> gaps = trendGaps(points);
  // So many gaps that bars would not fit between them are not drawn.
  if (2 * gaps.size() + 1 <= width) starts.insert(starts.end(), gaps.begin(), gaps.end());
  starts.push_back(points.size());
  return starts;
}

// Every point a bar of its own, `run` cells apart.
TrendLayout spreadLayout(const std::vector<std::size_t>& starts, std::size_t run, std::size_t gapCells) {
  TrendLayout layout;
  const std::size_t bar = run >= 3 ? run - 1 : run;
  std::size_t x = 0;
  for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
    if (s > 0) {
      layout.gapColumns.push_back(x);
      x += gapCells;
    }
    for (std::size_t k = starts[s]; k < starts[s + 1]; ++k, x += run)
      layout.bars.push_back({x, bar, k, k + 1});
  }
  return layout;
}

// The columns each run of points gets when they are more than the
// columns: as many as its share, at least one, never more than its points.
std::vector<std::size_t> columnShares(const std::vector<std::size_t>& starts, std::size_t columns) {
  const std::size_t n = starts.back();
  std::vector<std::size_t> shares;
  std::size_t total = 0;
  for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
    shares.push_back(std::max<std::size_t>(1, (starts[s + 1] - starts[s]) * columns / n));
    total += shares.back();
  }
  // Hand out what rounding left over to the runs with most points a column.
  while (total < columns) {
    std::size_t best = 0;
    double most = 0;
    for (std::size_t s = 0; s < shares.size(); ++s) {
      const double perColumn =
          static_cast<double>(starts[s + 1] - starts[s]) / static_cast<double>(shares[s]);
      if (perColumn > most) {
        most = perColumn;
        best = s;
      }
    }
    if (most <= 1) break;
    ++shares[best];
    ++total;
  }
  while (total > columns) {
    auto widest = std::max_element(shares.begin(), shares.end());
    if (*widest <= 1) break;
    --*widest;
    --total;
  }
  return shares;
}

// More points than columns: each column the average of its share.
TrendLayout denseLayout(const std::vector<std::size_t>& starts, std::size_t columns) {
  TrendLayout layout;
  const std::vector<std::size_t> shares = columnShares(starts, columns);
  std::size_t x = 0;
  for (std::size_t s = 0; s < shares.size(); ++s) {
    if (s > 0) layout.gapColumns.push_back(x++);
    const std::size_t count = starts[s + 1] - starts[s];
    for (std::size_t c = 0; c < shares[s]; ++c, ++x)
      layout.bars.push_back(
          {x, 1, starts[s] + c * count / shares[s], starts[s] + (c + 1) * count / shares[s]});
  }
  return layout;
}

}  // namespace

std::vector<std::size_t> trendGaps(const std::vector<TrendPoint>& points) {
  std::vector<int> days;
  std::vector<std::size_t> indexes;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (!points[k].day) continue;
    days.push_back(*points[k].day);
    indexes.push_back(k);
  }
  std::vector<std::size_t> gaps;
  for (const std::size_t k : history::gapsBefore(days)) gaps.push_back(indexes[k]);
  return gaps;
}

TrendLayout layoutOf(const std::vector<TrendPoint>& points, std::size_t width) {
  if (points.empty() || width == 0) return {};
  const std::vector<std::size_t> starts = runStarts(points, width);
  const std::size_t n = points.size();
  const std::size_t gaps = starts.size() - 2;
  // Room for bars with a blank between them, and a gap two cells wide...
  if (3 * n + 2 * gaps <= width) return spreadLayout(starts, std::min(kWidestRun, (width - 2 * gaps) / n), 2);
  // ...for bars side by side and a gap a cell wide...
  if (n + gaps <= width) return spreadLayout(starts, (width - gaps) / n, 1);
  // ...or for a cell a column, each the average of its points.
  return denseLayout(starts, width - gaps);
}

TrendPoint barPoint(const std::vector<TrendPoint>& points, const TrendBar& bar) {
  TrendPoint point;
  point.date = points[bar.from].date;
  point.day = points[bar.from].day;
  double lows = 0;
  for (std::size_t k = bar.from; k < bar.to; ++k) {
    point.high += points[k].high;
    lows += points[k].low.value_or(0);
  }
  const auto n = static_cast<double>(bar.to - bar.from);
  point.high /= n;
  if (points[bar.from].low) point.low = lows / n;
  return point;
}

std::string barCells(const TrendPoint& point, const TrendScale& scale, std::size_t height) {
  const std::size_t top = levelOf(point.high, scale, height);
  const std::size_t bottom = point.low ? levelOf(*point.low, scale, height) : 0;
  const auto lit = [&](std::size_t level) { return level >= bottom && level <= top; };
  std::string cells(height, ' ');
  for (std::size_t r = 0; r < height; ++r) {
    const std::size_t lower = 2 * r;  // the half-cell levels of row r from the bottom
    cells[height - 1 - r] = cellOf(lit(lower), lit(lower + 1));
  }
  return cells;
}

std::size_t rowOf(double value, const TrendScale& scale, std::size_t height) {
  return height - 1 - levelOf(value, scale, height) / 2;
}

std::vector<DateLabel> dateLabels(const std::vector<TrendPoint>& points, const TrendLayout& layout,
                                  std::size_t width) {
  std::vector<DateLabel> labels;
  if (layout.bars.empty()) return labels;
  const TrendBar& first = layout.bars.front();
  labels.push_back({first.x, 0, points[first.from].date});
  if (layout.bars.size() == 1) return labels;
  // The last date ends the range: the last reading's, under its bar where it fits.
  const std::size_t firstEnd = first.x + labels.front().text.size() + kLabelSpace;
  const std::size_t lastBar = layout.bars.size() - 1;
  DateLabel last{layout.bars.back().x, lastBar, points[layout.bars.back().to - 1].date};
  if (last.text.size() > width) return labels;
  last.x = std::max(std::min(last.x, width - last.text.size()), firstEnd);
  if (last.x + last.text.size() > width) return labels;
  std::size_t nextFree = firstEnd;
  for (std::size_t b = 1; b < lastBar; ++b) {
    const TrendBar& bar = layout.bars[b];
    const std::string& text = points[bar.from].date;
    if (bar.x < nextFree || bar.x + text.size() + kLabelSpace > last.x) continue;
    labels.push_back({bar.x, b, text});
    nextFree = bar.x + text.size() + kLabelSpace;
  }
  labels.push_back(std::move(last));
  return labels;
}

std::vector<TrendSign> trendSigns() {
  std::vector<TrendSign> signs;
  for (const history::SignInfo& info : history::signTable()) {
    if (!info.charted || info.sign == history::kBloodPressure.low) continue;
    if (info.sign == history::kBloodPressure.high)
      signs.push_back({info.sign, history::kBloodPressure.low});
    else
      signs.push_back({info.sign, std::nullopt});
  }
  return signs;
}

std::string trendSignName(const TrendSign& sign, const history::DisplayUnits& units) {
  if (!sign.low) return history::nameWithShownUnit(sign.high, units);
  return std::string(history::kBloodPressure.name) + " (" + std::string(history::describe(sign.high).unit) +
         ")";
}

std::string trendSignWords(const TrendSign& sign) {
  std::string words(sign.low ? history::kBloodPressure.name : history::describe(sign.high).name);
  std::transform(words.begin(), words.end(), words.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return words;
}

std::vector<TrendPoint> trendPoints(const std::vector<history::Reading>& oldestFirst, const TrendSign& sign,
                                    std::size_t lastN, const history::DisplayUnits& units) {
  std::vector<TrendPoint> points;
  for (const auto& reading : oldestFirst) {
    const auto high = history::valueShown(reading, sign.high, units);
    if (!high) continue;
    TrendPoint point{reading.date, *high, std::nullopt, dayOf(reading.date)};
    if (sign.low) {
      point.low = history::valueShown(reading, *sign.low, units);
      if (!point.low) continue;
    }
    points.push_back(std::move(point));
  }
  if (lastN > 0 && points.size() > lastN)
    points.erase(points.begin(), points.end() - static_cast<long>(lastN));
  return points;
}

std::optional<history::Figures> figuresOf(const std::vector<TrendPoint>& points, bool ofLows) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const auto& point : points) values.push_back(ofLows ? point.low.value_or(0) : point.high);
  return history::figuresOf(values);
}

TrendScale scaleOf(const std::vector<TrendPoint>& points) {
  if (points.empty()) return {0, 1};
  TrendScale scale{points.front().low.value_or(points.front().high), points.front().high};
  for (const auto& point : points) {
    scale.bottom = std::min(scale.bottom, point.low.value_or(point.high));
    scale.top = std::max(scale.top, point.high);
  }
  // Equal values would leave a span of 0 for levelOf to divide by; 70 alone becomes 69 to 71 and
  // lands mid-chart.
  if (scale.top == scale.bottom) {
    scale.bottom -= 1;
    scale.top += 1;
  }
  return scale;
}

std::string figureText(double value, bool withSign) {
  const double rounded = std::round(value * 10) / 10;
  char text[32];
  // Tested after rounding, so 181.96 prints as "182" and not "182.0".
  if (rounded == std::floor(rounded))
    std::snprintf(text, sizeof text, withSign ? "%+.0f" : "%.0f", rounded);
  else
    std::snprintf(text, sizeof text, withSign ? "%+.1f" : "%.1f", rounded);
  const std::string_view shown = text;
  // Rounding leaves a sign on nothing: "-0" and "+0" are 0.
  return std::string(shown == "-0" || shown == "+0" ? std::string_view("0") : shown);
}

}  // namespace kov
