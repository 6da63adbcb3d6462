/*
 * Gathers the figures in one pass over the readings, then turns the totals into averages in a
 * second, short loop. The arrays totals, latestKey and summary.signs share the index of
 * kReportSigns, so each sign keeps its own count: a reading without a pulse still counts for
 * weight.
 */
#include "reports/history_summary.h"

#include <algorithm>

namespace kov::reports {

std::optional<history::BpCategory> categoryOf(const history::Reading& reading) {
  return history::classifyBloodPressure(reading.value(history::Sign::Systolic),
                                        reading.value(history::Sign::Diastolic));
}

HistorySummary summarise(const std::vector<history::Reading>& readings) {
  HistorySummary summary;
  summary.readings = static_cast<int>(readings.size());
  std::array<double, kReportSigns.size()> totals{};
  // The latest value comes from the latest calendar date; readings without
  // one only count when there are no dated ones at all.
  std::array<std::string, kReportSigns.size()> latestKey{};
  for (const history::Reading& reading : readings) {
    if (reading.calendarDate) {
      // An empty firstDate would sort before any date and stay, so it is tested; an empty lastDate
      // gives way by itself.
      if (summary.firstDate.empty() || reading.date < summary.firstDate) summary.firstDate = reading.date;
      if (reading.date > summary.lastDate) summary.lastDate = reading.date;
    } else {
      ++summary.undated;
    }
    if (const auto category = categoryOf(reading))
      ++summary.categoryCounts[static_cast<std::size_t>(*category)];
    else
      ++summary.unclassified;

    for (std::size_t k = 0; k < kReportSigns.size(); ++k) {
      const auto value = reading.value(kReportSigns[k]);
      if (!value) continue;
      SignSummary& sign = summary.signs[k];
      sign.lowest = sign.count == 0 ? *value : std::min(sign.lowest, *value);
      sign.highest = sign.count == 0 ? *value : std::max(sign.highest, *value);
      ++sign.count;
      totals[k] += *value;
      // "1" sorts before any dated key, so a dated reading always wins.
      const std::string key = reading.calendarDate ? "2" + reading.date : "1";
      // On equal keys the later reading in the list wins, so among undated ones it is the last.
      if (key >= latestKey[k]) {
        latestKey[k] = key;
        sign.latest = *value;
        sign.latestDate = reading.date;
      }
    }
  }
  for (std::size_t k = 0; k < kReportSigns.size(); ++k) {
    // A sign with no values keeps an average of 0 instead of dividing by 0.
    if (summary.signs[k].count > 0) summary.signs[k].average = totals[k] / summary.signs[k].count;
  }
  return summary;
}

}  // namespace kov::reports
