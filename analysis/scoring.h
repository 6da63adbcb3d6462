#pragma once
// The precise scoring model: six signs of one log entry, each with its limit
// (the highest acceptable value) and its excess over it, the points the
// excesses earn (a lower score is a better rating) and the advice they call
// for. All values are 16-bit, as the log entries and the record hold them.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/gauge.h"

namespace kov::analysis {

// In the order the screen and the report list them.
enum class Sign { Weight, Pulse, Systolic, Diastolic, Cholesterol, Triglyceride };
inline constexpr std::array<Sign, 6> kSigns = {Sign::Weight,    Sign::Pulse,       Sign::Systolic,
                                               Sign::Diastolic, Sign::Cholesterol, Sign::Triglyceride};

struct SignReading {
  std::int16_t value = 0;
  std::int16_t limit = 0;
  std::int16_t excess = 0;  // value - limit when the value is above the limit, else 0
};

// One analysis: what the entry and the member record give, and what the
// model makes of it.
struct AnalysisRecord {
  std::int16_t entryNumber = 0;
  std::int16_t age = 0;
  char sexLetter = ' ';  // "m" or "M" is male, anything else female
  std::int16_t heightFeet = 0;
  std::int16_t heightInches = 0;
  std::array<SignReading, 6> signs{};

  SignReading& operator[](Sign sign) { return signs[static_cast<std::size_t>(sign)]; }
  const SignReading& operator[](Sign sign) const { return signs[static_cast<std::size_t>(sign)]; }
};

// The pulse limit for an age: 60 up to 30 years, then 63, 68, 71 and 75.
std::int16_t pulseLimit(std::int16_t age);
// 102 pounds at five feet, and 6 (men) or 5 (women) per inch above; a feet
// value of five or less counts only its inches.
std::int16_t weightLimit(char sexLetter, std::int16_t feet, std::int16_t inches);
// The points a sign's excess earns.
int excessPoints(Sign sign, int excess);

// Sets every limit and excess from the values and returns the points.
std::int16_t scoreAnalysis(AnalysisRecord& record);

// The band of a score: 0-5 Excellent, 6-10 Good, 11-15 Fair, 16-20 Poor,
// 21 and up Bad.
RatingBand analysisBand(int score);

// What a sign's excess calls for.
struct SignAdvice {
  std::string_view text;  // "Okay" when the excess is small enough
  bool considerDrugs;     // the second line under systolic, diastolic and cholesterol
};
SignAdvice adviceFor(Sign sign, int excess);

}  // namespace kov::analysis
