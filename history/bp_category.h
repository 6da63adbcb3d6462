#pragma once
// Blood pressure categories of the 2017 ACC/AHA guideline for adults
// (Whelton et al., Hypertension 2018;71:e13-e115): the higher of the
// systolic and the diastolic category counts. The limits of each are in
// the sign table (history/signs.h).
#include <cstddef>
#include <optional>
#include <string_view>

namespace kov::history {

enum class BpCategory { Normal, Elevated, Stage1, Stage2, Crisis };
inline constexpr std::size_t kBpCategoryCount = 5;

// Systolic and diastolic in mmHg. Nothing when either is missing or not
// above zero.
std::optional<BpCategory> classifyBloodPressure(std::optional<double> systolic,
                                                std::optional<double> diastolic);

// "Normal", "Elevated", "Stage 1", "Stage 2", "Crisis".
std::string_view categoryName(BpCategory category);

}  // namespace kov::history
