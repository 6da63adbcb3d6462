#include "history/calendar_day.h"

#include <cstdio>
#include <ctime>

namespace kov::history {
namespace {

// The digits of text[from, from + count) as a number, or nothing.
std::optional<unsigned> digitsAt(std::string_view text, std::size_t from, std::size_t count) {
  unsigned value = 0;
  for (const char c : text.substr(from, count)) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::chrono::year_month_day> calendarDay(std::string_view isoDate) {
  if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') return std::nullopt;
  const auto y = digitsAt(isoDate, 0, 4);
  const auto m = digitsAt(isoDate, 5, 2);
  const auto d = digitsAt(isoDate, 8, 2);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year{static_cast<int>(*y)}, std::chrono::month{*m},
                                        std::chrono::day{*d}};
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string isoText(std::chrono::year_month_day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

std::string latestReadingDate(std::chrono::system_clock::time_point now) {
  const std::time_t later = std::chrono::system_clock::to_time_t(now + std::chrono::hours(24));
  std::tm local{};
  ::localtime_r(&later, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace kov::history
