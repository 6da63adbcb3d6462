#include "analysis/log_field_value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kov::analysis {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number the text starts with once its blanks are gone: a sign, digits,
// a decimal point with more digits, an exponent (E or D, as the PC's number
// reader takes them). Empty when no number can be read. The sign stays apart
// in `negative`.
std::string numberText(std::string_view text, bool& negative) {
  std::string chars;
  for (const char c : text) {
    if (c != ' ') chars += c;
  }
  std::size_t i = 0;
  const auto digitAt = [&](std::size_t at) { return at < chars.size() && isDigit(chars[at]); };
  std::string number;
  negative = false;
  if (i < chars.size() && (chars[i] == '+' || chars[i] == '-')) negative = chars[i++] == '-';
  bool digits = false;
  const auto takeDigits = [&] {
    for (; digitAt(i); ++i) {
      number += chars[i];
      digits = true;
    }
  };
  takeDigits();
  if (i < chars.size() && chars[i] == '.') {
    number += chars[i++];
    takeDigits();
  }
  if (!digits) return {};
  const char letter = i < chars.size() ? chars[i] : ' ';
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < chars.size() && (chars[j] == '+' || chars[j] == '-')) exponent += chars[j++];
    if (digitAt(j)) {
      while (digitAt(j)) exponent += chars[j++];
      number += exponent;
    }
  }
  return number;
}

// Whether a number that a double cannot hold is too large rather than too
// close to zero: by the decimal place of its first significant digit.
bool beyondTheLargest(std::string_view number) {
  const std::size_t e = number.find('e');
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool below = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // Only the side of an exponent far past any double matters.
    constexpr long long kFar = 1LL << 40;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    exponent = read.ec == std::errc::result_out_of_range ? kFar : std::min(exponent, kFar);
    if (below) exponent = -exponent;
  }
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t first = whole.find_first_not_of('0');
  long long place = 0;
  if (first != std::string_view::npos) {
    place = static_cast<long long>(whole.size() - first) - 1;
  } else {
    const std::string_view fraction =
        point < mantissa.size() ? mantissa.substr(point + 1) : std::string_view();
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    if (firstFraction == std::string_view::npos) return false;  // zero
    place = -static_cast<long long>(firstFraction) - 1;
  }
  return place + exponent > 0;
}

}  // namespace

std::int16_t logFieldValue(std::string_view text) {
  bool negative = false;
  const std::string number = numberText(text, negative);
  if (number.empty()) return 0;
  // from_chars, not strtod: the decimal point must not depend on the locale.
  double value = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    value = beyondTheLargest(number) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  if (negative) value = -value;
  const double rounded = std::nearbyint(value);
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  if (!(rounded >= kLowest)) return static_cast<std::int16_t>(kLowest);
  if (rounded > kHighest) return static_cast<std::int16_t>(kHighest);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace kov::analysis
