#pragma once
// What a member's readings say taken together: the figures of a run of
// values (lowest, highest, average, change), the blood pressure category
// of a reading and how many fall in each, the summary of a history, and
// the averages of a period, of its weeks and months, mornings and
// evenings apart. The History screen, the trends and the report all count
// here.
#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/bp_category.h"
#include "history/reading.h"
#include "history/units.h"

namespace kov::history {

struct Figures {
  double lowest = 0, highest = 0, average = 0;
  double change = 0;  // last less first
};
// The figures of values oldest first; nothing without values.
std::optional<Figures> figuresOf(std::span<const double> oldestFirst);

// The reading's blood pressure category, when both pressures are there.
std::optional<BpCategory> categoryOf(const Reading& reading);

struct SignSummary {
  int count = 0;                 // readings with a number for this sign
  std::optional<double> latest;  // of the latest reading that has one
  std::string latestDate;
  double average = 0;
  double lowest = 0;
  double highest = 0;
};

struct HistorySummary {
  int readings = 0;
  int undated = 0;        // readings without a calendar date
  std::string firstDate;  // calendar dates, "" when there is none
  std::string lastDate;
  std::array<SignSummary, kSignCount> signs{};         // by Sign
  std::array<int, kBpCategoryCount> categoryCounts{};  // by BpCategory
  int unclassified = 0;                                // readings without both pressures

  const SignSummary& of(Sign sign) const { return signs[static_cast<std::size_t>(sign)]; }
};

// `readings` oldest first, as the history gives them; "latest" is the last
// dated reading, or the last one when none has a calendar date.
HistorySummary summarise(const std::vector<Reading>& readings);

// Averages are shown, and their category found, to this many decimals.
inline constexpr int kAverageDecimals = 1;

// The parts of the day home monitoring averages apart, by the clock time a
// reading carries: morning 04:00 to 11:59, evening 18:00 to 23:59.
enum class DayPart { Morning, Evening };
inline constexpr int kMorningFromHour = 4;
inline constexpr int kMorningToHour = 11;
inline constexpr int kEveningFromHour = 18;
inline constexpr int kEveningToHour = 23;
// The part of the day of a reading's time; nothing without a time or
// outside both parts.
std::optional<DayPart> dayPartOf(const Reading& reading);

struct Mean {
  int count = 0;     // readings with a number for the sign
  double value = 0;  // their mean, in the sign's own unit
};

struct Averages {
  int readings = 0;
  std::array<Mean, kSignCount> signs{};  // by Sign
  // The category of the mean pressures as shown (kAverageDecimals); none
  // without both.
  std::optional<BpCategory> category;

  const Mean& of(Sign sign) const { return signs[static_cast<std::size_t>(sign)]; }
};

// The averages of readings added one at a time (as the history hands
// them over), summed in the order given, so every place shows the same
// last digit.
class AverageSums {
 public:
  void add(const Reading& reading);
  Averages averages() const;

 private:
  int readings_ = 0;
  std::array<double, kSignCount> sums_{};
  std::array<int, kSignCount> counts_{};
};

// The averages of all `readings`.
Averages averagesOf(std::span<const Reading> readings);

// A mean as it is shown (kAverageDecimals); "" without values.
std::string meanText(const Mean& mean);
// A mean of the sign, worked out in its own unit, as it is shown in the
// member's units.
std::string meanText(const Mean& mean, Sign sign, const DisplayUnits& units);
// "128.4/82.1": the mean pressures as shown; "" without both.
std::string pressureText(const Averages& averages);

enum class AverageSpan { Week, Month };

// One week (Monday to Sunday, ISO 8601) or calendar month of readings.
struct SpanAverages {
  std::chrono::year_month_day first;  // the Monday, or the month's first day
  std::chrono::year_month_day last;   // the Sunday, or the month's last day
  std::string label;                  // "2026-W05", "2026-02"
  Averages all;
  bool timed = false;  // some reading of the span carries a time
  Averages morning;    // of the readings with a time in the morning
  Averages evening;
};

// The weeks or months that hold readings with a calendar date, oldest
// first; the readings in any order.
std::vector<SpanAverages> averagesBy(AverageSpan span, std::span<const Reading> readings);

// "2026-W05": the ISO year and week of a day.
std::string isoWeekLabel(std::chrono::year_month_day day);

}  // namespace kov::history
