#include "menu/trend_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kov {
namespace {

using history::Sign;

constexpr char kUpperHalf = '\xDF';  // ▀
constexpr char kLowerHalf = '\xDC';  // ▄
constexpr char kFullBlock = '\xDB';  // █

Sign mainSign(TrendSign sign) {
  switch (sign) {
    case TrendSign::Weight:
      return Sign::Weight;
    case TrendSign::Pulse:
      return Sign::Pulse;
    case TrendSign::BloodPressure:
      return Sign::Systolic;
    case TrendSign::Cholesterol:
      return Sign::Cholesterol;
    case TrendSign::Triglyceride:
      return Sign::Triglyceride;
  }
  return Sign::Weight;
}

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

}  // namespace

std::string_view trendSignName(TrendSign sign) {
  switch (sign) {
    case TrendSign::Weight:
      return "Weight (lb)";
    case TrendSign::Pulse:
      return "Pulse (beats a minute)";
    case TrendSign::BloodPressure:
      return "Blood pressure (mmHg)";
    case TrendSign::Cholesterol:
      return "Cholesterol (mg/dL)";
    case TrendSign::Triglyceride:
      return "Triglyceride (mg/dL)";
  }
  return "";
}

std::vector<TrendPoint> trendPoints(const std::vector<history::Reading>& oldestFirst, TrendSign sign,
                                    std::size_t lastN) {
  std::vector<TrendPoint> points;
  for (const auto& reading : oldestFirst) {
    const auto high = reading.value(mainSign(sign));
    if (!high) continue;
    TrendPoint point{reading.date, *high, std::nullopt};
    if (sign == TrendSign::BloodPressure) {
      point.low = reading.value(Sign::Diastolic);
      if (!point.low) continue;
    }
    points.push_back(std::move(point));
  }
  if (lastN > 0 && points.size() > lastN)
    points.erase(points.begin(), points.end() - static_cast<long>(lastN));
  return points;
}

std::optional<TrendFigures> figuresOf(const std::vector<TrendPoint>& points, bool ofLows) {
  if (points.empty()) return std::nullopt;
  const auto valueOf = [ofLows](const TrendPoint& p) { return ofLows ? p.low.value_or(0) : p.high; };
  TrendFigures figures{valueOf(points.front()), valueOf(points.front()), 0, 0};
  double sum = 0;
  for (const auto& point : points) {
    const double v = valueOf(point);
    figures.lowest = std::min(figures.lowest, v);
    figures.highest = std::max(figures.highest, v);
    sum += v;
  }
  figures.average = sum / static_cast<double>(points.size());
  figures.change = valueOf(points.back()) - valueOf(points.front());
  return figures;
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
    const TrendPoint point = columnPoint(points, c * n / columns, (c + 1) * n / columns);
    const std::size_t top = levelOf(point.high, scale, height);
    const std::size_t bottom = point.low ? levelOf(*point.low, scale, height) : 0;
    for (std::size_t r = 0; r < height; ++r) {
      const std::size_t lower = 2 * r, upper = 2 * r + 1;  // half-cell levels of row r from the bottom
      const bool lowerOn = lower >= bottom && lower <= top;
      const bool upperOn = upper >= bottom && upper <= top;
      const char cell = lowerOn && upperOn ? kFullBlock : lowerOn ? kLowerHalf : upperOn ? kUpperHalf : ' ';
      for (std::size_t k = 0; k < bar; ++k) rows[height - 1 - r][c * run + k] = cell;
    }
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
