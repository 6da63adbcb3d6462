#pragma once
// The estimated scoring model: penalty points for each answer while the
// questions are walked through, then the weight stage once per analysis.
// All arithmetic is on 16-bit integers, as the score has always been kept.
#include <cstdint>

#include "estimate/estimate_state.h"

namespace kov::estimate {

// Question `number` (1 to 16) answered with `letter` (the answer's first
// character): sets its `questionPoints`, its advice flags and `dietCount`,
// and returns the points for the caller to add to the score.
std::int16_t scoreQuestion(EstimateState& state, int number, char letter);

// Ideal and excess weight from height, sex and weight, and the weight,
// exercise and work adjustments of the score.
void scoreWeight(EstimateState& state);

// The ideal weight in pounds: 102 plus 6 (men) or 5 (women) per inch over
// five feet; a height of five feet or less counts its inches only.
std::int16_t idealWeightFor(char sex, std::int16_t heightFeet, std::int16_t heightInches);

}  // namespace kov::estimate
