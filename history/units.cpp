#include "history/units.h"

namespace kov::history {

std::optional<double> factorToOwn(Sign sign, std::string_view unit) {
  if (unit.empty()) return 1.0;
  for (const OtherUnit& other : kOtherUnits) {
    if (other.sign == sign && other.unit == unit) return other.toOwn;
  }
  return std::nullopt;
}

}  // namespace kov::history
