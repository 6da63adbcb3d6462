#include "estimate/scoring.h"

#include <array>

namespace kov::estimate {
namespace {

bool isLetter(char letter, char upper) {
  return letter == upper || letter == upper - 'A' + 'a';
}

std::int16_t add16(std::int16_t a, int b) {
  return static_cast<std::int16_t>(a + b);
}

// The letter that scores in each yes/no question and its points. Questions 1
// and 15 (the level questions) have rules of their own.
struct YesNoRule {
  char letter;  // 'Y' or 'N'
  std::int16_t points;
  bool poorDiet;
};

constexpr std::array<YesNoRule, kQuestionCount> kYesNoRules = {{
    {' ', 0, false},   // 1: work level
    {'N', 1, false},   // 2: three meals at regular intervals
    {'Y', 1, true},    // 3: snack after the evening meal
    {'N', 3, false},   // 4: six or more hours sleep
    {'Y', 3, true},    // 5: fast foods
    {'N', 11, false},  // 6: aerobic exercise program
    {'Y', 3, true},    // 7: red meat, eggs, whole dairy
    {'Y', 11, false},  // 8: cigarettes
    {'Y', 2, true},    // 9: sugar products
    {'N', 2, true},    // 10: only unsaturated fats
    {'N', 4, false},   // 11: hold the breath 45 seconds
    {'N', 1, false},   // 12: breakfast
    {'N', 1, true},    // 13: foods high in fiber
    {'Y', 5, false},   // 14: non cigarette tobacco
    {' ', 0, false},   // 15: alcohol level
    {'N', 1, false},   // 16: touch the toes
}};

constexpr char kSet = kYes;

void setYesNoFlags(AdviceFlags& flags, int number) {
  switch (number) {
    case 3:
      flags.lessStarchesForWeight = kSet;
      break;
    case 5:
      flags.lessSugarForWeight = kSet;
      flags.lessFatForWeight = kSet;
      flags.lessStarchesForWeight = kSet;
      flags.lessSugarForTriglyceride = kSet;
      flags.lessFatForTriglyceride = kSet;
      break;
    case 6:
      flags.exerciseForWeight = kSet;
      flags.aerobicForPulse = kSet;
      flags.exerciseForCholesterol = kSet;
      break;
    case 8:
      flags.noSmokingForPulse = kSet;
      flags.noSmokingForCholesterol = kSet;
      break;
    case 9:
      flags.lessSugarForWeight = kSet;
      flags.lessSugarForTriglyceride = kSet;
      break;
    case 10:
      flags.lessFatForWeight = kSet;
      flags.lessFatForTriglyceride = kSet;
      break;
    case 16:
      flags.stretchingForFlexibility = kSet;
      break;
    default:
      break;
  }
}

std::int16_t workPoints(char letter) {
  if (isLetter(letter, 'L')) return 4;
  if (isLetter(letter, 'M')) return 2;
  return 0;
}

std::int16_t alcoholPoints(EstimateState& state, char letter) {
  if (isLetter(letter, 'L')) return 1;
  const auto points = static_cast<std::int16_t>(isLetter(letter, 'M') ? 2 : isLetter(letter, 'H') ? 4 : 0);
  if (points > 0) {
    state.adviceFlags.lessStarchesForWeight = kSet;
    state.adviceFlags.lessAlcoholForTriglyceride = kSet;
  }
  return points;
}

}  // namespace

std::int16_t scoreQuestion(EstimateState& state, int number, char letter) {
  std::int16_t points = 0;
  if (number == 1) {
    points = workPoints(letter);
  } else if (number == 15) {
    points = alcoholPoints(state, letter);
  } else {
    const YesNoRule& rule = kYesNoRules.at(static_cast<std::size_t>(number - 1));
    if (isLetter(letter, rule.letter)) {
      points = rule.points;
      setYesNoFlags(state.adviceFlags, number);
      if (rule.poorDiet) state.dietCount = add16(state.dietCount, 1);
    } else if (number == 6) {
      state.adviceFlags.exerciseForWeight = kNo;
    }
  }
  state.questionPoints.at(static_cast<std::size_t>(number - 1)) = points;
  return points;
}

std::int16_t idealWeightFor(char sex, std::int16_t heightFeet, std::int16_t heightInches) {
  const int inchesOverFive = heightFeet > 5 ? (heightFeet - 5) * 12 : 0;
  const int perInch = sex == 'm' ? 6 : 5;
  return static_cast<std::int16_t>((inchesOverFive + heightInches) * perInch + 102);
}

void scoreWeight(EstimateState& state) {
  state.excessWeight = 0;
  state.idealWeight = idealWeightFor(state.sex, state.heightFeet, state.heightInches);
  if (state.idealWeight < state.weight)
    state.excessWeight = static_cast<std::int16_t>(state.weight - state.idealWeight);

  const std::int16_t excess = state.excessWeight;
  if (excess > 25)
    state.score = add16(state.score, 15);
  else if (excess > 15)
    state.score = add16(state.score, 11);
  else if (excess > 5)
    state.score = add16(state.score, 5);

  if (isLetter(state.aerobicLetter, 'N')) {
    // No aerobic exercise: hard work and little excess weight take back part
    // of the eleven points of the exercise question.
    if (isLetter(state.workLetter, 'H'))
      state.score = add16(state.score, -4);
    else if (isLetter(state.workLetter, 'M'))
      state.score = add16(state.score, -2);
    if (excess < 6)
      state.score = add16(state.score, -6);
    else if (excess < 16)
      state.score = add16(state.score, -4);
  }
  if (isLetter(state.aerobicLetter, 'Y')) {
    if (excess > 25)
      state.score = add16(state.score, -4);
    else if (excess > 15)
      state.score = add16(state.score, -7);
    else if (excess > 5)
      state.score = add16(state.score, -5);
    if (isLetter(state.workLetter, 'L'))
      state.score = add16(state.score, -4);
    else if (isLetter(state.workLetter, 'M'))
      state.score = add16(state.score, -2);
  }
}

}  // namespace kov::estimate
