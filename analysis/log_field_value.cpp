#include "analysis/log_field_value.h"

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

}  // namespace

std::int16_t logFieldValue(std::string_view text) {
  bool negative = false;
  const std::string number = numberText(text, negative);
  if (number.empty()) return 0;
  // from_chars, not strtod: the decimal point must not depend on the locale.
  double value = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  if (negative) value = -value;
  const double rounded = std::nearbyint(value);
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  if (!(rounded >= kLowest)) return static_cast<std::int16_t>(kLowest);
  if (rounded > kHighest) return static_cast<std::int16_t>(kHighest);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace kov::analysis
