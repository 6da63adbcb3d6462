#include "history/reading.h"

#include <charconv>

namespace kov::history {

std::optional<double> Reading::value(Sign sign) const {
  const std::string& t = typed(sign);
  if (t.empty()) return std::nullopt;
  double number = 0;
  const char* end = t.data() + t.size();
  const auto [stop, error] = std::from_chars(t.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace kov::history
