#include "history/bp_category.h"

#include <algorithm>

#include "history/signs.h"

namespace kov::history {

std::optional<BpCategory> classifyBloodPressure(std::optional<double> systolic,
                                                std::optional<double> diastolic) {
  if (!systolic || !diastolic || *systolic <= 0 || *diastolic <= 0) return std::nullopt;
  // Both start at 0, so a value above zero always has a category.
  return std::max(*categoryOfValue(Sign::Systolic, *systolic), *categoryOfValue(Sign::Diastolic, *diastolic));
}

std::string_view categoryName(BpCategory category) {
  switch (category) {
    case BpCategory::Normal:
      return "Normal";
    case BpCategory::Elevated:
      return "Elevated";
    case BpCategory::Stage1:
      return "Stage 1";
    case BpCategory::Stage2:
      return "Stage 2";
    case BpCategory::Crisis:
      return "Crisis";
  }
  return "Normal";
}

}  // namespace kov::history
