#pragma once
// The sixteen lifestyle questions, in asking order, with the words each kind
// of answer accepts. The printed report lists the same texts.
#include <array>
#include <string_view>

#include "estimate/estimate_state.h"

namespace kov::estimate {

enum class AnswerKind { YesNo, WorkLevel, AlcoholLevel };

struct Question {
  std::string_view line1;
  std::string_view line2;  // empty for a one-line question
  int width;               // the answer field's cells
  AnswerKind kind;
  bool twoLines() const { return !line2.empty(); }
};

// Question n is element n - 1.
const std::array<Question, kQuestionCount>& questionTable();
const Question& question(int number);

// The accepted words of a kind, run together at their field width.
std::string_view keywordText(AnswerKind kind);
std::string_view answerErrorMessage(AnswerKind kind);

// An answer (the field's whole content, blank-padded to its width) is taken
// when it occurs anywhere in the kind's keyword text, case and blanks
// counting.
bool answerAccepted(AnswerKind kind, std::string_view content);

}  // namespace kov::estimate
