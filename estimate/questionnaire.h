#pragma once
// The sixteen lifestyle questions, one at a time in the Questions panel, and
// the Review/Perform choice after the last one.
#include <string>

#include "estimate/estimate.h"

namespace kov::estimate {

// How the questions ended: Esc, or the choice the member took.
enum class QuestionsEnd { Left, Review, Perform };

// Asks the questions in order, scoring each accepted answer, then offers
// the choice.
QuestionsEnd runQuestionnaire(Estimate& estimate);

// "Question 1 of 16;" ... "Question 16 of 16:".
std::string questionHeading(int number);

}  // namespace kov::estimate
