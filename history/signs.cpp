#include "history/signs.h"

#include <array>
#include <string>

namespace kov::history {
namespace {

// The 2017 ACC/AHA guideline (see bp_category.h): exactly 120 systolic is
// already elevated, a crisis only above 180; the diastolic has no
// elevated band.
constexpr std::array<CategoryLimit, 5> kSystolicCategories{{{BpCategory::Normal, 0},
                                                            {BpCategory::Elevated, 120},
                                                            {BpCategory::Stage1, 130},
                                                            {BpCategory::Stage2, 140},
                                                            {BpCategory::Crisis, 180, true}}};
constexpr std::array<CategoryLimit, 4> kDiastolicCategories{{{BpCategory::Normal, 0},
                                                             {BpCategory::Stage1, 80},
                                                             {BpCategory::Stage2, 90},
                                                             {BpCategory::Crisis, 120, true}}};

constexpr std::array<double, 2> kPulseDashes{5, 2};
constexpr std::array<double, 2> kDiastolicDashes{4, 2};
constexpr std::array<double, 2> kCholesterolDashes{1.5, 1.5};
constexpr std::array<double, 4> kTriglycerideDashes{6, 2, 1.5, 2};

// Weight in pounds, as the log takes it; pressures in mmHg; the blood
// fats in mg/dL. The plausible ranges leave room for the very ill and the
// very fit, not for a slip of the finger.
constexpr std::array<SignInfo, kSignCount> kSigns{{
    {Sign::Age,
     "Age",
     "Age",
     "years",
     "age",
     0,
     {1, 120},
     false,
     {{0.2, 0.2, 0.2}, ChartMarker::Circle, true, {}},
     {}},
    {Sign::Weight,
     "Weight",
     "Weight",
     "lb",
     "weight",
     0,
     {40, 1000},
     true,
     {{0.05, 0.40, 0.15}, ChartMarker::Triangle, true, {}},
     {}},
    {Sign::Pulse,
     "Pulse",
     "Pulse",
     "beats a minute",
     "pulse",
     0,
     {20, 250},
     true,
     {{0.45, 0.10, 0.45}, ChartMarker::Diamond, false, kPulseDashes},
     {}},
    {Sign::Systolic,
     "Systolic",
     "Sys.",
     "mmHg",
     "systolic",
     0,
     {40, 300},
     true,
     {{0.05, 0.15, 0.55}, ChartMarker::Circle, true, {}, 100, 150},
     kSystolicCategories},
    {Sign::Diastolic,
     "Diastolic",
     "Dia.",
     "mmHg",
     "diastolic",
     0,
     {20, 200},
     true,
     {{0.55, 0.10, 0.05}, ChartMarker::Square, false, kDiastolicDashes, 60, 100},
     kDiastolicCategories},
    {Sign::Cholesterol,
     "Cholesterol",
     "Cholest.",
     "mg/dL",
     "cholesterol",
     0,
     {50, 1000},
     true,
     {{0.10, 0.30, 0.50}, ChartMarker::Square, true, kCholesterolDashes},
     {}},
    {Sign::Triglyceride,
     "Triglyceride",
     "Triglyc.",
     "mg/dL",
     "triglyceride",
     0,
     {10, 5000},
     true,
     {{0.40, 0.25, 0.05}, ChartMarker::Triangle, false, kTriglycerideDashes},
     {}},
}};

constexpr bool inEnumOrder() {
  for (std::size_t k = 0; k < kSigns.size(); ++k) {
    if (kSigns[k].sign != static_cast<Sign>(k)) return false;
  }
  return true;
}
static_assert(inEnumOrder(), "describe() finds a sign by its number");

bool reaches(double value, const CategoryLimit& limit) {
  return limit.aboveOnly ? value > limit.from : value >= limit.from;
}

}  // namespace

std::span<const SignInfo> signTable() {
  return kSigns;
}

const SignInfo& describe(Sign sign) {
  return kSigns[static_cast<std::size_t>(sign)];
}

std::string nameWithUnit(Sign sign) {
  const SignInfo& info = describe(sign);
  return std::string(info.name) + " (" + std::string(info.unit) + ")";
}

std::optional<BpCategory> categoryOfValue(Sign sign, double value) {
  std::optional<BpCategory> category;
  for (const CategoryLimit& limit : describe(sign).categories) {
    if (reaches(value, limit)) category = limit.category;
  }
  return category;
}

}  // namespace kov::history
