#include "menu/trend_chart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "history/signs.h"

namespace kov {
namespace {

using history::Sign;

constexpr char kUpperHalf = '\xDF';  // ▀
constexpr char kLowerHalf = '\xDC';  // ▄
constexpr char kFullBlock = '\xDB';  // █

// A half-cell level from 0 (the lower half of the bottom row) to 2 height - 1.
std::size_t levelOf(double value, const TrendScale& scale, std::size_t height) {
  const double top = static_cast<double>(2 * height - 1);
  const double level = std::round((value - scale.bottom) / (scale.top - scale.bottom) * top);
  return static_cast<std::size_t>(std::clamp(level, 0.0, top));
}

// What one column of the chart shows: the readings it stands for, averaged.
TrendPoint columnPoint(const std::vector<TrendPoint>& points, std::size_t from, std::size_t to) {
  TrendPoint point;
  double lows = 0;
  for (std::size_t k = from; k < to; ++k) {
    point.high += points[k].high;
    lows += points[k].low.value_or(0);
  }
  const auto n = static_cast<double>(to - from);
  point.high /= n;
  if (points[from].low) point.low = lows / n;
  return point;
}

// The cell each half-cell pair shows: both halves lit, one, or none.
char cellOf(bool lowerOn, bool upperOn) {
  if (lowerOn && upperOn) return kFullBlock;
  if (lowerOn) return kLowerHalf;
  return upperOn ? kUpperHalf : ' ';
}

// One bar, top row first: lit from its bottom level to its top.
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

}  // namespace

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
    TrendPoint point{reading.date, *high, std::nullopt};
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
  if (scale.top == scale.bottom) {
    scale.bottom -= 1;
    scale.top += 1;
  }
  return scale;
}

std::vector<std::string> chartRows(const std::vector<TrendPoint>& points, const TrendScale& scale,
                                   std::size_t width, std::size_t height) {
  std::vector<std::string> rows(height, std::string(width, ' '));
  if (points.empty() || width == 0 || height == 0) return rows;
  const std::size_t n = points.size();
  // Fewer readings than cells: each gets an equal run of cells, a blank
  // between bars once a run is three cells or more.
  const std::size_t run = n >= width ? 1 : std::min<std::size_t>(width / n, 6);
  const std::size_t bar = run >= 3 ? run - 1 : run;
  const std::size_t columns = std::min(n, width);
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string cells =
        barCells(columnPoint(points, c * n / columns, (c + 1) * n / columns), scale, height);
    for (std::size_t r = 0; r < height; ++r) rows[r].replace(c * run, bar, bar, cells[r]);
  }
  return rows;
}

std::string figureText(double value, bool withSign) {
  const double rounded = std::round(value * 10) / 10;
  char text[32];
  if (rounded == std::floor(rounded))
    std::snprintf(text, sizeof text, withSign ? "%+.0f" : "%.0f", rounded);
  else
    std::snprintf(text, sizeof text, withSign ? "%+.1f" : "%.1f", rounded);
  const std::string_view shown = text;
  // Rounding leaves a sign on nothing: "-0" and "+0" are 0.
  return std::string(shown == "-0" || shown == "+0" ? std::string_view("0") : shown);
}

}  // namespace kov
