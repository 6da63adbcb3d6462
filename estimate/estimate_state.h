#pragma once
// What every screen of the estimate shares: the basic information, the
// answers, the score and the advice flags.
#include <array>
#include <cstdint>
#include <string>

namespace kov::estimate {

inline constexpr int kQuestionCount = 16;

// Flags are the one-character texts of the suite: "y" set, a blank not set.
inline constexpr char kYes = 'y';
inline constexpr char kNo = ' ';
inline bool isSet(char flag) {
  return flag == kYes;
}

// Which advice texts of the signs apply.
struct AdviceFlags {
  char exerciseForWeight = kNo;
  char lessSugarForWeight = kNo;
  char lessFatForWeight = kNo;
  char lessStarchesForWeight = kNo;
  char aerobicForPulse = kNo;
  char noSmokingForPulse = kNo;
  char exerciseForCholesterol = kNo;
  char noSmokingForCholesterol = kNo;
  char lessSugarForTriglyceride = kNo;
  char lessAlcoholForTriglyceride = kNo;
  char lessFatForTriglyceride = kNo;
  char stretchingForFlexibility = kNo;
  bool operator==(const AdviceFlags&) const = default;
};

// 1 = Male marked, 2 = Female marked.
inline constexpr std::int16_t kMaleMarked = 1;
inline constexpr std::int16_t kFemaleMarked = 2;

struct EstimateState {
  std::int16_t age = 0;
  std::int16_t heightFeet = 0;
  std::int16_t heightInches = 0;
  std::int16_t weight = 0;
  char sex = 'm';
  std::int16_t sexChoice = kMaleMarked;
  std::int16_t excessWeight = 0;
  std::int16_t idealWeight = 0;
  std::array<std::string, kQuestionCount> answerText;
  char workLetter = ' ';
  char aerobicLetter = ' ';
  std::array<std::int16_t, kQuestionCount> questionPoints{};
  std::int16_t score = 0;
  std::string ratingWord = "    ";
  AdviceFlags adviceFlags;
  std::int16_t dietCount = 0;

  EstimateState();
};

// The answer width of question `number` (1 to 16): 8 for the two level
// questions, 3 for the yes/no questions.
int answerWidth(int number);

// Everything back to the start of a pass: no values, Male, blank answers.
void resetEstimate(EstimateState& state);

// Before every walk through the form and the questions: the results of the
// last walk go, the values and answers stay.
void clearForEntryCycle(EstimateState& state);

}  // namespace kov::estimate
