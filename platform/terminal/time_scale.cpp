#include "platform/terminal/time_scale.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kov::terminal {

double parseTimeScale(const char* value) {
  if (value == nullptr) return 1.0;
  const char* end = value + std::strlen(value);
  double scale = 0.0;
  // from_chars, not strtod: a locale with a decimal comma must not change
  // what "0.5" means.
  const auto [ptr, ec] = std::from_chars(value, end, scale);
  if (ec != std::errc{} || ptr != end || ptr == value) return 1.0;
  if (!std::isfinite(scale) || scale < 0.0) return 1.0;
  return scale == 0.0 ? 0.0 : scale;  // no -0
}

}  // namespace kov::terminal
