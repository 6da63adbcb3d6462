#include "history/log_reading.h"

#include <algorithm>
#include <chrono>

#include "history/calendar_day.h"

namespace kov::history {
namespace {

// The digits of `text` as a number; nothing when it holds anything else.
std::optional<int> digitsValue(const std::string& text, std::size_t minDigits, std::size_t maxDigits) {
  // The upper limit also keeps the sum below from overflowing: four digits reach 9999 at most. A
  // blank field fails the lower limit.
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string> calendarDate(std::string_view month, std::string_view day, std::string_view year) {
  const auto m = digitsValue(trimmed(month), 1, 2);
  const auto d = digitsValue(trimmed(day), 1, 2);
  // A year of fewer than four digits says nothing of its century.
  const auto y = digitsValue(trimmed(year), 4, 4);
  if (!m || !d || !y || *y < 1000) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return isoText(date);
}

std::optional<Reading> readingOf(const LogEntry& entry) {
  if (isEmptyEntry(entry)) return std::nullopt;
  Reading reading;
  const std::string month = entry.field(log_field::kMonth);
  const std::string day = entry.field(log_field::kDay);
  const std::string year = entry.field(log_field::kYear);
  if (auto date = calendarDate(month, day, year)) {
    reading.date = std::move(*date);
    reading.calendarDate = true;
  } else {
    reading.date = trimmed(month) + "/" + trimmed(day) + "/" + trimmed(year);
  }
  for (std::size_t s = 0; s < kSignCount; ++s) {
    reading.text[s] = trimmed(entry.field(log_field::kAge + static_cast<int>(s)));
  }
  return reading;
}

}  // namespace kov::history
