#pragma once
// Where a member's readings have a gap: a stretch with none, far longer
// than the member usually leaves between them. A chart breaks its line
// there instead of drawing a line (or a shade) over days nobody measured.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace kov::history {

// A step is a gap when it is more than this many times the usual one...
inline constexpr int kGapTimesUsual = 3;
// ...or more than a month beyond the usual one, so that a member who
// measures once a month keeps a line through months of 31 days.
inline constexpr int kGapDaysBeyondUsual = 30;

// The usual step between the different days of `days` (day numbers,
// oldest first): the lower median of the steps, so that one long gap
// among few readings does not become the usual. Nothing with fewer than
// two different days.
std::optional<int> usualSpacing(std::span<const int> days);

// Whether a step of `spacing` days is a gap where `usual` is the usual step.
bool isGap(int spacing, int usual);

// The indexes k of `days` (oldest first) with a gap between day k - 1 and
// day k, in order.
std::vector<std::size_t> gapsBefore(std::span<const int> days);

}  // namespace kov::history
