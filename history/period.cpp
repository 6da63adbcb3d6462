#include "history/period.h"

#include <charconv>

#include "history/calendar_day.h"

namespace kov::history {
namespace {

using std::chrono::year_month_day;

constexpr std::string_view kWhole = "all";
constexpr std::string_view kEndsApart = "..";

std::string unitWords(PeriodLength length) {
  const bool days = length.unit == PeriodLength::Unit::Days;
  if (length.count == 1) return days ? "day" : "month";
  return days ? "days" : "months";
}

// The day a length of months before `today`, kept within its month.
year_month_day monthsBefore(year_month_day today, int months) {
  const std::chrono::year_month back =
      std::chrono::year_month(today.year(), today.month()) - std::chrono::months(months);
  const std::chrono::day last =
      std::chrono::year_month_day_last(back.year(), std::chrono::month_day_last(back.month())).day();
  return {back.year(), back.month(), std::min(today.day(), last)};
}

std::optional<std::optional<year_month_day>> endOf(std::string_view text) {
  if (text.empty()) return std::optional<year_month_day>();
  const auto day = calendarDay(text);
  if (!day) return std::nullopt;
  return std::optional<year_month_day>(*day);
}

}  // namespace

std::optional<PeriodLength> periodLengthOf(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  const char unit = text.back();
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (error != std::errc{} || end != digits.data() + digits.size() || count < 1) return std::nullopt;
  if (unit == 'd' && count <= kLongestDays) return PeriodLength{count, PeriodLength::Unit::Days};
  if (unit == 'm' && count <= kLongestMonths) return PeriodLength{count, PeriodLength::Unit::Months};
  return std::nullopt;
}

std::string lengthText(PeriodLength length) {
  return std::to_string(length.count) + (length.unit == PeriodLength::Unit::Days ? "d" : "m");
}

Period Period::last(PeriodLength length, year_month_day today) {
  Period period;
  period.to_ = today;
  if (length.unit == PeriodLength::Unit::Days)
    period.from_ = year_month_day(std::chrono::sys_days(today) - std::chrono::days(length.count - 1));
  else
    period.from_ =
        year_month_day(std::chrono::sys_days(monthsBefore(today, length.count)) + std::chrono::days(1));
  period.length_ = length;
  return period;
}

std::optional<Period> Period::between(std::optional<year_month_day> from, std::optional<year_month_day> to) {
  if (from && to && *from > *to) return std::nullopt;
  Period period;
  period.from_ = from;
  period.to_ = to;
  return period;
}

bool Period::holdsDay(std::string_view isoDate) const {
  // ISO dates compare as their text does.
  return (!from_ || isoDate >= isoText(*from_)) && (!to_ || isoDate <= isoText(*to_));
}

bool Period::holds(const Reading& reading) const {
  if (whole()) return true;
  return reading.calendarDate && holdsDay(reading.date);
}

std::string Period::name() const {
  if (whole()) return "All readings";
  if (!to_) return "From " + isoText(*from_);
  if (!from_) return "Up to " + isoText(*to_);
  std::string days = isoText(*from_) + " to " + isoText(*to_);
  if (!length_) return days;
  return "Last " + std::to_string(length_->count) + " " + unitWords(*length_) + ": " + days;
}

std::string Period::argument() const {
  if (whole()) return std::string(kWhole);
  if (length_) return lengthText(*length_) + std::string(kEndsApart) + isoText(*to_);
  return (from_ ? isoText(*from_) : "") + std::string(kEndsApart) + (to_ ? isoText(*to_) : "");
}

std::optional<Period> periodOf(std::string_view argument) {
  if (argument == kWhole) return Period();
  const std::size_t apart = argument.find(kEndsApart);
  if (apart == std::string_view::npos) return std::nullopt;
  const std::string_view left = argument.substr(0, apart);
  const auto to = endOf(argument.substr(apart + kEndsApart.size()));
  if (!to) return std::nullopt;
  if (const auto length = periodLengthOf(left)) {
    if (!*to) return std::nullopt;
    return Period::last(*length, **to);
  }
  const auto from = endOf(left);
  if (!from || (!*from && !*to)) return std::nullopt;
  return Period::between(*from, *to);
}

}  // namespace kov::history
