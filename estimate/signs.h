#pragma once
// The five signs of the results: whether each is high, what is needed, and
// how a Need list is laid out on the screen and on paper.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/estimate_state.h"

namespace kov::estimate {

enum class Sign { Weight, Pulse, Cholesterol, Triglyceride, Flexibility };
inline constexpr std::array<Sign, 5> kSigns = {Sign::Weight, Sign::Pulse, Sign::Cholesterol,
                                               Sign::Triglyceride, Sign::Flexibility};

// The pulse a member of this age should stay under.
int pulseLimit(int age);

// "High" or "Okay" ("Tight" or "Okay" for flexibility); the weight shows a
// number instead, so its text is empty.
std::string_view signVerdict(const EstimateState& state, Sign sign);

// What the member needs for a sign, in the order they are listed; empty
// when the sign is fine (for weight: when the excess is 5 pounds or less).
std::vector<std::string_view> signNeeds(const EstimateState& state, Sign sign);

// A Need list on its two lines: the sign's own line, and the one below it.
struct NeedLines {
  std::string first;
  std::string second;
  bool operator==(const NeedLines&) const = default;
};

// On the screen, the last item a sign can have moves to the next row when
// two items stand before it (cholesterol and triglyceride keep its first
// word on the sign's row).
NeedLines screenNeedLines(Sign sign, const std::vector<std::string_view>& needs);
// On paper the Need column is narrower and has rules of its own.
NeedLines paperNeedLines(Sign sign, const std::vector<std::string_view>& needs);

}  // namespace kov::estimate
