#pragma once
// The units a reading may be kept in besides its sign's own, and the one
// place their factors live. Values are kept as they came; they are
// converted only to be shown or exported.
#include <optional>
#include <string_view>

#include "history/reading.h"

namespace kov::history {

// One unit other than the sign's own: a value in it times `toOwn` is the
// value in the sign's own unit.
struct OtherUnit {
  Sign sign;
  std::string_view unit;  // as the history keeps it: "kg", "mmol/L"
  double toOwn;
};

inline constexpr double kKilogramsPerPound = 0.45359237;
inline constexpr OtherUnit kOtherUnits[] = {
    {Sign::Weight, "kg", 1.0 / kKilogramsPerPound},
    {Sign::Cholesterol, "mmol/L", 38.67},
    {Sign::Triglyceride, "mmol/L", 88.57},
};

// The factor from `unit` to the sign's own unit: 1 for the sign's own (an
// empty unit), nothing for a unit the sign is never kept in.
std::optional<double> factorToOwn(Sign sign, std::string_view unit);

}  // namespace kov::history
