#include "history/reading.h"

#include <charconv>
#include <cmath>

#include "history/units.h"

namespace kov::history {
namespace {

// An optional sign, digits, and at most one point with digits on either
// side of it: what a person types as a number. Not "1e5", "inf" or "nan",
// which from_chars would take.
bool isPlainDecimal(std::string_view t) {
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::optional<double> plainDecimal(std::string_view text) {
  if (text.empty() || !isPlainDecimal(text)) return std::nullopt;
  // from_chars takes no leading '+'.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  double number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(begin, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::optional<double> Reading::value(Sign sign) const {
  const std::optional<double> number = plainDecimal(typed(sign));
  if (!number) return std::nullopt;
  return converted(sign, *number, unitOf(sign), "");
}

}  // namespace kov::history
