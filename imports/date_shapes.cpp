#include "imports/date_shapes.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>

namespace kov::imports {
namespace {

using namespace std::chrono;

constexpr std::string_view kMonthNames[][2] = {
    {"jan", "jan"}, {"feb", "feb"}, {"mar", "mär"}, {"apr", "apr"}, {"may", "mai"}, {"jun", "jun"},
    {"jul", "jul"}, {"aug", "aug"}, {"sep", "sep"}, {"oct", "okt"}, {"nov", "nov"}, {"dec", "dez"}};

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// What is read of a stamp as its shape goes.
struct Parts {
  int year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;
  std::optional<int> offset;
};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool atEnd() const { return at_ == text_.size(); }
  char here() const { return atEnd() ? '\0' : text_[at_]; }
  void skip(std::size_t n = 1) { at_ += n; }
  std::string_view rest() const { return text_.substr(at_); }

  // `min` to `max` digits.
  std::optional<int> number(std::size_t min, std::size_t max) {
    int value = 0;
    std::size_t n = 0;
    while (n < max && isDigit(here())) {
      value = value * 10 + (here() - '0');
      skip();
      ++n;
    }
    if (n < min) return std::nullopt;
    return value;
  }

  std::optional<int> monthName() {
    std::string word;
    while (!atEnd() && (std::isalpha(static_cast<unsigned char>(here())) || (here() & 0x80))) {
      word += lower(here());
      skip();
    }
    if (word.size() < 3) return std::nullopt;
    for (int m = 0; m < 12; ++m) {
      for (const std::string_view name : kMonthNames[m]) {
        if (word.compare(0, name.size(), name) == 0) return m + 1;
      }
    }
    // German "Mrz", "März".
    if (word.starts_with("mrz") || word.starts_with("märz")) return 3;
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The directives that read a number: its digits and the part it fills
// (none for %f, the fraction of a second, which is read and passed over).
struct NumberDirective {
  char directive;
  std::size_t minDigits, maxDigits;
  int Parts::*part;
};
constexpr NumberDirective kNumberDirectives[] = {
    {'Y', 4, 4, &Parts::year}, {'m', 1, 2, &Parts::month},  {'d', 1, 2, &Parts::day},
    {'H', 1, 2, &Parts::hour}, {'M', 2, 2, &Parts::minute}, {'S', 2, 2, &Parts::second},
    {'f', 1, 9, nullptr},
};

bool readDirective(char directive, Cursor& cursor, Parts& parts) {
  for (const NumberDirective& number : kNumberDirectives) {
    if (number.directive != directive) continue;
    const std::optional<int> value = cursor.number(number.minDigits, number.maxDigits);
    if (number.part != nullptr) parts.*number.part = value.value_or(-1);
    return value.has_value();
  }
  if (directive == 'b') {
    const std::optional<int> month = cursor.monthName();
    parts.month = month.value_or(-1);
    return month.has_value();
  }
  if (directive == 'z') {
    std::size_t length = 0;
    while (length < cursor.rest().size() && cursor.rest()[length] != ' ') ++length;
    parts.offset = readUtcOffset(cursor.rest().substr(0, length));
    cursor.skip(length);
    return parts.offset.has_value();
  }
  return false;
}

std::string twoDigits(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Writes 0 <= n < 10^width as `width` digits at `to`; returns past them.
char* digitsAt(char* to, int n, int width) {
  for (int k = width - 1; k >= 0; --k, n /= 10) to[k] = static_cast<char>('0' + n % 10);
  return to + width;
}

// "HH:MM" or "HH:MM:SS" (a negative second: none).
std::string clockText(int hour, int minute, int second) {
  char text[8];
  char* end = digitsAt(text, hour, 2);
  *end++ = ':';
  end = digitsAt(end, minute, 2);
  if (second >= 0) {
    *end++ = ':';
    end = digitsAt(end, second, 2);
  }
  return {text, end};
}

std::optional<ReadStamp> stampOf(const Parts& parts) {
  if (parts.year < 0 || parts.month < 0 || parts.day < 0) return std::nullopt;
  const year_month_day date{year{parts.year}, month{static_cast<unsigned>(parts.month)},
                            day{static_cast<unsigned>(parts.day)}};
  if (!date.ok() || parts.year < 1000 || parts.year > 9999) return std::nullopt;
  ReadStamp stamp;
  char digits[10];
  digitsAt(digits, parts.year, 4);
  digits[4] = '-';
  digitsAt(digits + 5, parts.month, 2);
  digits[7] = '-';
  digitsAt(digits + 8, parts.day, 2);
  stamp.date.assign(digits, sizeof digits);
  if (parts.hour >= 0) {
    if (parts.hour > 23 || parts.minute < 0 || parts.minute > 59 || parts.second > 59) return std::nullopt;
    stamp.time = clockText(parts.hour, parts.minute, parts.second);
  }
  stamp.utcOffsetMinutes = parts.offset;
  if (parts.offset && stamp.time.empty()) return std::nullopt;
  return stamp;
}

std::optional<ReadStamp> fromEpochMilliseconds(std::string_view text) {
  if (text.empty() || text.size() > 15) return std::nullopt;
  long long millis = 0;
  for (const char c : text) {
    if (!isDigit(c)) return std::nullopt;
    millis = millis * 10 + (c - '0');
  }
  const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return std::nullopt;
  Parts parts;
  parts.year = local.tm_year + 1900;
  parts.month = local.tm_mon + 1;
  parts.day = local.tm_mday;
  parts.hour = local.tm_hour;
  parts.minute = local.tm_min;
  parts.second = local.tm_sec;
  parts.offset = static_cast<int>(local.tm_gmtoff / 60);
  return stampOf(parts);
}

}  // namespace

namespace {

// Takes a closing "am" or "pm" off `text`: 1 before noon, 2 after, 0 for
// a 24-hour time.
int halfOfDay(std::string_view& text) {
  int twelve = 0;
  for (const auto& [mark, half] :
       {std::pair{std::string_view("am"), 1}, std::pair{std::string_view("pm"), 2}}) {
    if (text.size() > 2 && lower(text[text.size() - 2]) == mark[0] && lower(text.back()) == mark[1]) {
      twelve = half;
      text.remove_suffix(2);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    }
  }
  return twelve;
}

// %H:%M, then perhaps :%S, then perhaps .%f (dropped), then the end.
bool readClock(std::string_view text, Parts& parts) {
  Cursor cursor(text);
  if (!readDirective('H', cursor, parts) || cursor.here() != ':') return false;
  cursor.skip();
  if (!readDirective('M', cursor, parts)) return false;
  if (cursor.here() == ':') {
    cursor.skip();
    if (!readDirective('S', cursor, parts)) return false;
    if (cursor.here() == '.') {
      cursor.skip();
      if (!readDirective('f', cursor, parts)) return false;
    }
  }
  return cursor.atEnd() && parts.hour <= 23 && parts.minute <= 59 && parts.second <= 59;
}

}  // namespace

std::optional<std::string> readTimeOfDay(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const int twelve = halfOfDay(text);
  Parts parts;
  if (!readClock(text, parts)) return std::nullopt;
  int hour = parts.hour;
  if (twelve != 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (twelve == 2 ? 12 : 0);
  }
  return clockText(hour, parts.minute, parts.second);
}

ReadStamp localFromUtc(const ReadStamp& utc, int offsetMinutes) {
  if (utc.time.empty()) return utc;
  const int y = std::stoi(utc.date.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(utc.date.substr(5, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(utc.date.substr(8, 2)));
  const int minuteOfDay = std::stoi(utc.time.substr(0, 2)) * 60 + std::stoi(utc.time.substr(3, 2));
  const sys_days utcDay{year_month_day{year{y}, month{m}, std::chrono::day{d}}};
  const auto local = utcDay + minutes{minuteOfDay + offsetMinutes};
  const sys_days localDay = floor<days>(local);
  const year_month_day date{localDay};
  const auto inDay = duration_cast<minutes>(local - localDay).count();
  ReadStamp stamp;
  stamp.date = std::to_string(static_cast<int>(date.year())) + "-" +
               twoDigits(static_cast<int>(static_cast<unsigned>(date.month()))) + "-" +
               twoDigits(static_cast<int>(static_cast<unsigned>(date.day())));
  stamp.time = twoDigits(static_cast<int>(inDay / 60)) + ":" + twoDigits(static_cast<int>(inDay % 60)) +
               utc.time.substr(5);
  stamp.utcOffsetMinutes = offsetMinutes;
  return stamp;
}

std::optional<int> readUtcOffset(std::string_view text) {
  if (text == "Z" || text == "UTC" || text == "GMT") return 0;
  if (text.starts_with("UTC") || text.starts_with("GMT")) text.remove_prefix(3);
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  Cursor cursor(text.substr(1));
  const std::optional<int> hours = cursor.number(2, 2);
  if (cursor.here() == ':') cursor.skip();
  const std::optional<int> minutes = cursor.atEnd() ? std::optional(0) : cursor.number(2, 2);
  if (!hours || !minutes || !cursor.atEnd() || *hours > 18 || *minutes > 59) return std::nullopt;
  return sign * (*hours * 60 + *minutes);
}

std::optional<ReadStamp> readStamp(std::string_view text, std::string_view shape) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (shape == "epoch-ms") return fromEpochMilliseconds(text);
  Cursor cursor(text);
  Parts parts;
  for (std::size_t k = 0; k < shape.size(); ++k) {
    const char c = shape[k];
    if (c == '%' && k + 1 < shape.size()) {
      if (!readDirective(shape[++k], cursor, parts)) return std::nullopt;
    } else if (c == ' ') {
      if (cursor.here() != ' ') return std::nullopt;
      while (cursor.here() == ' ') cursor.skip();
    } else {
      if (cursor.here() != c) return std::nullopt;
      cursor.skip();
    }
  }
  if (!cursor.atEnd()) return std::nullopt;
  return stampOf(parts);
}

}  // namespace kov::imports
