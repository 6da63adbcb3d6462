#pragma once
// The sixteen lifestyle questions, one at a time in the Questions panel, and
// the Review/Perform choice after the last one.
#include <string>

#include "estimate/estimate.h"

namespace kov::estimate {

// Asks the questions in order, scoring each accepted answer, then offers
// the choice. Ends with `escFlag` set, or with `enterFlag` set and
// `choiceState` telling what was chosen.
void runQuestionnaire(Estimate& estimate);

// "Question 1 of 16;" ... "Question 16 of 16:".
std::string questionHeading(int number);

}  // namespace kov::estimate
