#pragma once
// The span of days the History screen, the trends, the exports and the
// report cover: the whole history, the last so many days or months up to
// a given today, or from one day to another, both included. Today is
// always handed in, so that what a period holds never depends on when it
// is asked.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "history/reading.h"

namespace kov::history {

// "90d", "12m": a number of days or of calendar months.
struct PeriodLength {
  enum class Unit { Days, Months };
  int count = 0;
  Unit unit = Unit::Days;
  bool operator==(const PeriodLength&) const = default;
};
// The longest period --last takes: ten years either way.
inline constexpr int kLongestDays = 3660;
inline constexpr int kLongestMonths = 120;
// "30d", "90d", "12m" (1 to kLongestDays days, 1 to kLongestMonths months);
// nothing for any other text.
std::optional<PeriodLength> periodLengthOf(std::string_view text);
std::string lengthText(PeriodLength length);  // "90d"

class Period {
 public:
  // The whole history, readings without a calendar date included.
  Period() = default;
  // The `length` that ends with `today`: "the last 90 days" are today and
  // the 89 days before it; "the last 12 months" start the day after the
  // same day a year before (the month's last day when it has no such day).
  static Period last(PeriodLength length, std::chrono::year_month_day today);
  // From `from` to `to`, both included; either end may be open. Nothing
  // when `from` comes after `to`.
  static std::optional<Period> between(std::optional<std::chrono::year_month_day> from,
                                       std::optional<std::chrono::year_month_day> to);

  bool whole() const { return !from_ && !to_; }
  const std::optional<std::chrono::year_month_day>& from() const { return from_; }
  const std::optional<std::chrono::year_month_day>& to() const { return to_; }
  const std::optional<PeriodLength>& length() const { return length_; }

  // Whether the reading is in the period: a reading without a calendar
  // date is in the whole history only.
  bool holds(const Reading& reading) const;
  bool holdsDay(std::string_view isoDate) const;

  // As titles name it: "All readings", "Last 90 days: 2026-10-05 to
  // 2027-01-02", "2026-01-01 to 2026-03-31", "From 2026-01-01", "Up to
  // 2026-03-31".
  std::string name() const;

  // One word that gives the period back through periodOf(): "all",
  // "90d..2027-01-02", "2026-01-01..2026-03-31", "2026-01-01..", "..2026-03-31".
  std::string argument() const;

  bool operator==(const Period&) const = default;

 private:
  std::optional<std::chrono::year_month_day> from_;
  std::optional<std::chrono::year_month_day> to_;
  std::optional<PeriodLength> length_;  // how a period of the last days was asked
};

// The period an argument() names; nothing for anything else.
std::optional<Period> periodOf(std::string_view argument);

}  // namespace kov::history
