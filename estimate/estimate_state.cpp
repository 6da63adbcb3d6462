/*
 * Sets up the estimate's shared state and clears it in two degrees: completely for a new pass, or
 * just the results when the member reviews the answers.
 */
#include "estimate/estimate_state.h"

namespace kov::estimate {

int answerWidth(int number) {
  // Must agree with the widths in the question table, where questions 1 and 15 have 8 cells.
  return number == 1 || number == 15 ? 8 : 3;
}

EstimateState::EstimateState() {
  for (int n = 1; n <= kQuestionCount; ++n) {
    // Full-width blanks instead of empty strings, so that a first display fills the whole answer
    // field.
    answerText[static_cast<std::size_t>(n - 1)] = std::string(static_cast<std::size_t>(answerWidth(n)), ' ');
  }
}

void resetEstimate(EstimateState& state) {
  state = EstimateState{};
}

void clearForEntryCycle(EstimateState& state) {
  state.questionPoints.fill(0);
  state.score = 0;
  state.ratingWord = "    ";
  state.adviceFlags = AdviceFlags{};
  state.dietCount = 0;
}

}  // namespace kov::estimate
