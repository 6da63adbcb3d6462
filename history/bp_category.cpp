#include "history/bp_category.h"

#include <algorithm>

namespace kov::history {
namespace {

BpCategory systolicCategory(double mmHg) {
  if (mmHg > 180) return BpCategory::Crisis;
  if (mmHg >= 140) return BpCategory::Stage2;
  if (mmHg >= 130) return BpCategory::Stage1;
  if (mmHg >= 120) return BpCategory::Elevated;
  return BpCategory::Normal;
}

// The guideline has no "elevated" diastolic band: below 80 is normal.
BpCategory diastolicCategory(double mmHg) {
  if (mmHg > 120) return BpCategory::Crisis;
  if (mmHg >= 90) return BpCategory::Stage2;
  if (mmHg >= 80) return BpCategory::Stage1;
  return BpCategory::Normal;
}

}  // namespace

std::optional<BpCategory> classifyBloodPressure(std::optional<double> systolic,
                                                std::optional<double> diastolic) {
  if (!systolic || !diastolic || *systolic <= 0 || *diastolic <= 0) return std::nullopt;
  return std::max(systolicCategory(*systolic), diastolicCategory(*diastolic));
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
