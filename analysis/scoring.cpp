/*
 * Scores one log entry and picks the advice for each sign. scoreAnalysis sets the limits, derives
 * each excess from them and adds up the points; adviceFor later reads the same excesses against a
 * separate table. The two scales are independent: a systolic value of 150 is 11 over its limit and
 * earns 3 points, yet its advice is still "Okay".
 */
#include "analysis/scoring.h"

#include <algorithm>
#include <limits>
#include <span>

namespace kov::analysis {
namespace {

// Holds the value at the nearest 16-bit limit, where a plain cast would wrap round.
std::int16_t sixteenBits(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// One step of a points scale: an excess above `above` earns `points`.
struct PointStep {
  int above;
  int points;
};

// Steps run from the highest threshold down because excessPoints takes the first match; in rising
// order, {0, 1} would catch every excess. The arrays are static, so the returned span stays valid.
std::span<const PointStep> scaleOf(Sign sign) {
  static constexpr PointStep kWeight[] = {{25, 6}, {15, 4}, {5, 3}, {0, 1}};
  static constexpr PointStep kPulse[] = {{10, 6}, {5, 3}, {0, 1}};
  static constexpr PointStep kSystolic[] = {{30, 6}, {20, 4}, {10, 3}, {5, 2}, {0, 1}};
  static constexpr PointStep kDiastolic[] = {{12, 6}, {5, 4}, {3, 2}, {0, 1}};
  static constexpr PointStep kCholesterol[] = {{50, 4}, {25, 2}, {0, 1}};
  static constexpr PointStep kTriglyceride[] = {{50, 3}, {25, 2}, {0, 1}};
  switch (sign) {
    case Sign::Weight:
      return kWeight;
    case Sign::Pulse:
      return kPulse;
    case Sign::Systolic:
      return kSystolic;
    case Sign::Diastolic:
      return kDiastolic;
    case Sign::Cholesterol:
      return kCholesterol;
    case Sign::Triglyceride:
      return kTriglyceride;
  }
  return {};
}

struct AdviceRule {
  int adviceAbove;
  std::string_view text;
  int drugsAbove;  // no second line when negative
};

// Indexed by the value of Sign, so the rows must stay in the enum's order.
const AdviceRule& adviceRuleOf(Sign sign) {
  static constexpr std::array<AdviceRule, 6> kRules = {{
      {8, "Diet, Exercise", -1},
      {5, "Aerobic exercise", -1},
      {20, "Diet, Exercise", 40},
      {15, "Diet, Exercise", 25},
      {25, "Proper foods, Exercise", 65},
      {25, "Less sugars, Less fat", -1},
  }};
  return kRules[static_cast<std::size_t>(sign)];
}

// The excess over the limit, 0 when the value is not above it.
void setExcess(SignReading& reading) {
  // The subtraction is done in int and clamped afterwards, since a high value over a negative
  // weight limit can exceed 16 bits.
  reading.excess =
      reading.limit < reading.value ? sixteenBits(reading.value - reading.limit) : std::int16_t{0};
}

}  // namespace

std::int16_t pulseLimit(std::int16_t age) {
  if (age <= 30) return 60;
  if (age <= 40) return 63;
  if (age <= 50) return 68;
  if (age <= 60) return 71;
  return 75;
}

std::int16_t weightLimit(char sexLetter, std::int16_t feet, std::int16_t inches) {
  // A man of 6 feet 1 gets 12 + 1 = 13 inches and a limit of 13 * 6 + 102 = 180; a woman gets 13 *
  // 5 + 102 = 167.
  const int overFiveFeet = (feet > 5 ? (feet - 5) * 12 : 0) + inches;
  const bool male = sexLetter == 'm' || sexLetter == 'M';
  return sixteenBits(overFiveFeet * (male ? 6 : 5) + 102);
}

int excessPoints(Sign sign, int excess) {
  for (const PointStep& step : scaleOf(sign)) {
    // Thresholds are exclusive: a systolic excess of 10 earns 2 points, 11 earns 3.
    if (excess > step.above) return step.points;
  }
  return 0;
}

std::int16_t scoreAnalysis(AnalysisRecord& record) {
  // All limits must be set before the loop, where setExcess compares against them.
  record[Sign::Pulse].limit = pulseLimit(record.age);
  record[Sign::Systolic].limit = 139;
  record[Sign::Diastolic].limit = 89;
  record[Sign::Cholesterol].limit = 199;
  record[Sign::Triglyceride].limit = 160;
  record[Sign::Weight].limit = weightLimit(record.sexLetter, record.heightFeet, record.heightInches);

  int score = 0;
  for (const Sign sign : kSigns) {
    SignReading& reading = record[sign];
    setExcess(reading);
    // A pulse within a limit above 65 (ages over 40) still earns a point.
    if (sign == Sign::Pulse && !(reading.limit < reading.value) && reading.value > 65) ++score;
    // Adds 0 for an excess of 0, so the extra pulse point above never comes on top of scale
    // points.
    score += excessPoints(sign, reading.excess);
  }
  return static_cast<std::int16_t>(score);
}

RatingBand analysisBand(int score) {
  return bandOfScore(score, analysisGaugeProfile());
}

SignAdvice adviceFor(Sign sign, int excess) {
  const AdviceRule& rule = adviceRuleOf(sign);
  if (excess <= rule.adviceAbove) return {"Okay", false};
  // The test for a negative drugsAbove is needed, as any excess that gets this far is greater than
  // -1.
  return {rule.text, rule.drugsAbove >= 0 && excess > rule.drugsAbove};
}

}  // namespace kov::analysis
