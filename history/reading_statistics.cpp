#include "history/reading_statistics.h"

#include <algorithm>
#include <numeric>

namespace kov::history {
namespace {

// Whether `a` is at least as late as `b`: a calendar date beats none, a
// later date an earlier one, and of two alike the one read last wins.
bool notEarlier(const Reading& a, const Reading& b) {
  if (a.calendarDate != b.calendarDate) return a.calendarDate;
  return !a.calendarDate || a.date >= b.date;
}

SignSummary summariseSign(const std::vector<Reading>& readings, Sign sign) {
  SignSummary summary;
  std::vector<double> values;
  const Reading* latest = nullptr;
  for (const Reading& reading : readings) {
    const auto value = reading.value(sign);
    if (!value) continue;
    values.push_back(*value);
    if (latest == nullptr || notEarlier(reading, *latest)) {
      latest = &reading;
      summary.latest = *value;
    }
  }
  const auto figures = figuresOf(values);
  if (!figures) return summary;
  summary.count = static_cast<int>(values.size());
  summary.latestDate = latest->date;
  summary.average = figures->average;
  summary.lowest = figures->lowest;
  summary.highest = figures->highest;
  return summary;
}

void notePeriod(HistorySummary& summary, const std::vector<Reading>& readings) {
  for (const Reading& reading : readings) {
    if (!reading.calendarDate) {
      ++summary.undated;
      continue;
    }
    if (summary.firstDate.empty() || reading.date < summary.firstDate) summary.firstDate = reading.date;
    summary.lastDate = std::max(summary.lastDate, reading.date);
  }
}

void countCategories(HistorySummary& summary, const std::vector<Reading>& readings) {
  for (const Reading& reading : readings) {
    if (const auto category = categoryOf(reading))
      ++summary.categoryCounts[static_cast<std::size_t>(*category)];
    else
      ++summary.unclassified;
  }
}

}  // namespace

std::optional<Figures> figuresOf(std::span<const double> oldestFirst) {
  if (oldestFirst.empty()) return std::nullopt;
  const auto [lowest, highest] = std::minmax_element(oldestFirst.begin(), oldestFirst.end());
  // Summed in order, so that every place shows the same last digit.
  const double sum = std::accumulate(oldestFirst.begin(), oldestFirst.end(), 0.0);
  return Figures{*lowest, *highest, sum / static_cast<double>(oldestFirst.size()),
                 oldestFirst.back() - oldestFirst.front()};
}

std::optional<BpCategory> categoryOf(const Reading& reading) {
  return classifyBloodPressure(reading.value(Sign::Systolic), reading.value(Sign::Diastolic));
}

HistorySummary summarise(const std::vector<Reading>& readings) {
  HistorySummary summary;
  summary.readings = static_cast<int>(readings.size());
  notePeriod(summary, readings);
  countCategories(summary, readings);
  for (std::size_t k = 0; k < kSignCount; ++k)
    summary.signs[k] = summariseSign(readings, static_cast<Sign>(k));
  return summary;
}

}  // namespace kov::history
