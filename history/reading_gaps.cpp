#include "history/reading_gaps.h"

#include <algorithm>

namespace kov::history {

std::optional<int> usualSpacing(std::span<const int> days) {
  std::vector<int> steps;
  for (std::size_t k = 1; k < days.size(); ++k) {
    // Readings of one day (morning and evening) are no step at all.
    if (days[k] != days[k - 1]) steps.push_back(days[k] - days[k - 1]);
  }
  if (steps.empty()) return std::nullopt;
  const auto middle = steps.begin() + static_cast<long>((steps.size() - 1) / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return *middle;
}

bool isGap(int spacing, int usual) {
  return spacing > kGapTimesUsual * usual || spacing > usual + kGapDaysBeyondUsual;
}

std::vector<std::size_t> gapsBefore(std::span<const int> days) {
  std::vector<std::size_t> gaps;
  const auto usual = usualSpacing(days);
  if (!usual) return gaps;
  for (std::size_t k = 1; k < days.size(); ++k) {
    if (isGap(days[k] - days[k - 1], *usual)) gaps.push_back(k);
  }
  return gaps;
}

}  // namespace kov::history
