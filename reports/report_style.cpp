#include "reports/report_style.h"

#include <array>

namespace kov::reports {
namespace {

using history::Sign;

// Each a clear step darker than the one below it, also in grey.
constexpr Colour kNormal{0.91, 0.98, 0.91};
constexpr Colour kElevated{1.00, 0.90, 0.62};
constexpr Colour kStage1{0.99, 0.78, 0.55};
constexpr Colour kStage2{0.95, 0.64, 0.60};
constexpr Colour kCrisis{0.82, 0.50, 0.55};
constexpr double kTop = 1000;  // above any axis

const std::array<SignStyle, history::kSignCount> kStyles = {{
    {"Age", "years", {{0.2, 0.2, 0.2}, Marker::Circle, true, {}}},
    {"Weight", "pounds", {{0.05, 0.40, 0.15}, Marker::Triangle, true, {}}, 0, 0},
    {"Pulse", "beats per minute", {{0.45, 0.10, 0.45}, Marker::Diamond, false, {5, 2}}, 0, 0},
    {"Systolic", "mmHg", {{0.05, 0.15, 0.55}, Marker::Circle, true, {}}, 100, 150},
    {"Diastolic", "mmHg", {{0.55, 0.10, 0.05}, Marker::Square, false, {4, 2}}, 60, 100},
    {"Cholesterol", "mg/dL", {{0.10, 0.30, 0.50}, Marker::Square, true, {1.5, 1.5}}, 0, 0},
    {"Triglyceride", "mg/dL", {{0.40, 0.25, 0.05}, Marker::Triangle, false, {6, 2, 1.5, 2}}, 0, 0},
}};

}  // namespace

const SignStyle& signStyle(Sign sign) {
  return kStyles[static_cast<std::size_t>(sign)];
}

std::vector<Band> bandsOf(Sign sign) {
  // The same limits as history::classifyBloodPressure: a value of exactly
  // 120 systolic is already "Elevated", above 180 is a crisis.
  if (sign == Sign::Systolic) {
    return {{0, 120, "Normal", kNormal},
            {120, 130, "Elevated", kElevated},
            {130, 140, "Stage 1", kStage1},
            {140, 180, "Stage 2", kStage2},
            {180, kTop, "Crisis", kCrisis}};
  }
  if (sign == Sign::Diastolic) {
    return {{0, 80, "Normal", kNormal},
            {80, 90, "Stage 1", kStage1},
            {90, 120, "Stage 2", kStage2},
            {120, kTop, "Crisis", kCrisis}};
  }
  return {};
}

}  // namespace kov::reports
