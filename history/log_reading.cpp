#include "history/log_reading.h"

#include <algorithm>

namespace kov::history {
namespace {

// The digits of `text` as a number; nothing when it holds anything else.
std::optional<int> digitsValue(const std::string& text, std::size_t minDigits, std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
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
  if (*m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*m, *y)) return std::nullopt;
  auto two = [](int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return std::to_string(*y) + "-" + two(*m) + "-" + two(*d);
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
