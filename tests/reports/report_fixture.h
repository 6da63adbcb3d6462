#pragma once
// Members and readings for the report tests, built directly.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "history/reading.h"
#include "reports/chart_axes.h"

namespace kov::test {

// A reading of `date` with the seven signs as typed (age, weight, pulse,
// systolic, diastolic, cholesterol, triglyceride); a date that is not
// "YYYY-MM-DD" of a real day is taken as typed.
inline history::Reading reading(const std::string& date, const std::array<std::string, 7>& signs) {
  history::Reading r;
  r.date = date;
  r.calendarDate = reports::dayNumber(date).has_value();
  for (std::size_t k = 0; k < 7; ++k) r.text[k] = signs[k];
  return r;
}

// `count` daily readings from 2020-01-01 whose values tell them apart.
inline std::vector<history::Reading> dailyReadings(int count) {
  std::vector<history::Reading> readings;
  const int first = *reports::dayNumber("2020-01-01");
  for (int k = 0; k < count; ++k) {
    readings.push_back(
        reading(reports::isoDate(first + k),
                {std::to_string(40 + k / 365), std::to_string(150 + k % 40), std::to_string(60 + k % 30),
                 std::to_string(110 + k % 60), std::to_string(70 + k % 35), std::to_string(180 + k % 70),
                 std::to_string(100 + k % 90)}));
  }
  return readings;
}

inline constexpr std::chrono::year_month_day kMadeOn{std::chrono::year{2026}, std::chrono::December,
                                                     std::chrono::day{24}};

}  // namespace kov::test
