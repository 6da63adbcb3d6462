#include "history/reading_statistics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>

#include "history/calendar_day.h"
#include "history/signs.h"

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

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// A mean as it is shown, so that its category is the one a reader would
// look up for the figure in front of them: read back from its text, so
// that the two never round apart.
double asShown(double mean) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", kAverageDecimals, mean);
  return std::strtod(text, nullptr);
}

struct SpanSums {
  AverageSums all, morning, evening;
  bool timed = false;
};

year_month_day mondayOf(year_month_day day) {
  const sys_days days{day};
  const std::chrono::weekday weekday{days};
  return year_month_day{days - (weekday - std::chrono::Monday)};
}

year_month_day spanStart(AverageSpan span, year_month_day day) {
  if (span == AverageSpan::Week) return mondayOf(day);
  return {day.year(), day.month(), std::chrono::day{1}};
}

year_month_day spanEnd(AverageSpan span, year_month_day first) {
  if (span == AverageSpan::Week) return year_month_day{sys_days{first} + std::chrono::days{6}};
  return year_month_day{
      std::chrono::year_month_day_last{first.year(), std::chrono::month_day_last{first.month()}}};
}

std::string monthLabel(year_month_day day) {
  return isoText(day).substr(0, 7);
}

// The hour of "HH:MM" or "HH:MM:SS"; nothing for another text.
std::optional<int> hourOf(const std::string& time) {
  if (time.size() < 5 || time[2] != ':') return std::nullopt;
  if (time[0] < '0' || time[0] > '2' || time[1] < '0' || time[1] > '9') return std::nullopt;
  const int hour = (time[0] - '0') * 10 + (time[1] - '0');
  return hour < 24 ? std::optional(hour) : std::nullopt;
}

}  // namespace

std::optional<DayPart> dayPartOf(const Reading& reading) {
  const auto hour = hourOf(reading.time);
  if (!hour) return std::nullopt;
  if (*hour >= kMorningFromHour && *hour <= kMorningToHour) return DayPart::Morning;
  if (*hour >= kEveningFromHour && *hour <= kEveningToHour) return DayPart::Evening;
  return std::nullopt;
}

void AverageSums::add(const Reading& reading) {
  ++readings_;
  for (std::size_t k = 0; k < kSignCount; ++k) {
    if (const auto value = reading.value(static_cast<Sign>(k))) {
      sums_[k] += *value;
      ++counts_[k];
    }
  }
}

Averages AverageSums::averages() const {
  Averages averages;
  averages.readings = readings_;
  for (std::size_t k = 0; k < kSignCount; ++k) {
    if (counts_[k] > 0) averages.signs[k] = Mean{counts_[k], sums_[k] / counts_[k]};
  }
  const Mean& high = averages.of(kBloodPressure.high);
  const Mean& low = averages.of(kBloodPressure.low);
  if (high.count > 0 && low.count > 0)
    averages.category = classifyBloodPressure(asShown(high.value), asShown(low.value));
  return averages;
}

Averages averagesOf(std::span<const Reading> readings) {
  AverageSums sums;
  for (const Reading& reading : readings) sums.add(reading);
  return sums.averages();
}

std::string meanText(const Mean& mean) {
  if (mean.count == 0) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", kAverageDecimals, mean.value);
  return text;
}

std::string meanText(const Mean& mean, Sign sign, const DisplayUnits& units) {
  if (mean.count == 0) return "";
  return meanText(Mean{mean.count, ownInShown(sign, mean.value, units)});
}

std::string pressureText(const Averages& averages) {
  const Mean& high = averages.of(kBloodPressure.high);
  const Mean& low = averages.of(kBloodPressure.low);
  if (high.count == 0 || low.count == 0) return "";
  return meanText(high) + "/" + meanText(low);
}

std::string isoWeekLabel(year_month_day day) {
  // The ISO year is the year of the week's Thursday.
  const year_month_day thursday{sys_days{mondayOf(day)} + std::chrono::days{3}};
  const sys_days newYear{thursday.year() / std::chrono::January / 1};
  const auto week = (sys_days{thursday} - newYear).count() / 7 + 1;
  char text[24];
  std::snprintf(text, sizeof text, "%04d-W%02d", static_cast<int>(thursday.year()), static_cast<int>(week));
  return text;
}

std::vector<SpanAverages> averagesBy(AverageSpan span, std::span<const Reading> readings) {
  std::map<sys_days, SpanSums> spans;
  for (const Reading& reading : readings) {
    if (!reading.calendarDate) continue;
    const auto day = calendarDay(reading.date);
    if (!day) continue;
    SpanSums& sums = spans[sys_days{spanStart(span, *day)}];
    sums.all.add(reading);
    sums.timed = sums.timed || !reading.time.empty();
    if (const auto part = dayPartOf(reading))
      (*part == DayPart::Morning ? sums.morning : sums.evening).add(reading);
  }
  std::vector<SpanAverages> averages;
  averages.reserve(spans.size());
  for (const auto& [start, sums] : spans) {
    const year_month_day first{start};
    averages.push_back(SpanAverages{
        first, spanEnd(span, first), span == AverageSpan::Week ? isoWeekLabel(first) : monthLabel(first),
        sums.all.averages(), sums.timed, sums.morning.averages(), sums.evening.averages()});
  }
  return averages;
}

}  // namespace kov::history
