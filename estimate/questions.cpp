/*
 * Holds the question texts, the accepted answer words and the refusal messages, all chosen by
 * question number or answer kind. The questionnaire looks up a question, checks the edited field
 * against the keywords of its kind, and shows the matching message on a refusal. The report prints
 * from the same table.
 */
#include "estimate/questions.h"

namespace kov::estimate {

const std::array<Question, kQuestionCount>& questionTable() {
  // Static storage keeps the returned reference valid for the whole run. The order is the asking
  // order, and other code refers to questions by number (1, 6 and 15), so inserting or moving one
  // affects the scoring letters and answerWidth.
  static constexpr std::array<Question, kQuestionCount> kQuestions = {{
      {"Would you describe your work as physically", "light, moderate, or heavy?", 8, AnswerKind::WorkLevel},
      {"Do you normally eat 3 meals each day", "at regular intervals?", 3, AnswerKind::YesNo},
      {"Do you regularly snack after the evening meal?", "", 3, AnswerKind::YesNo},
      {"Do you get 6 or more hours sleep each night?", "", 3, AnswerKind::YesNo},
      {"Do you eat fast foods 2 or more times per week?", "", 3, AnswerKind::YesNo},
      {"Do you regularly perform an aerobic", "exercise program?", 3, AnswerKind::YesNo},
      {"Do you eat red meat, eggs, or whole dairy", "products more than 2 times per week?", 3,
       AnswerKind::YesNo},
      {"Do you smoke cigarettes?", "", 3, AnswerKind::YesNo},
      {"Do you eat or drink sugar products each day?", "", 3, AnswerKind::YesNo},
      {"Do you normally insure the foods you eat contain", "only unsaturated fats?", 3, AnswerKind::YesNo},
      {"Can you hold your breath 45 or more seconds?", "", 3, AnswerKind::YesNo},
      {"Do you normally eat breakfast every day?", "", 3, AnswerKind::YesNo},
      {"Do regularly eat foods high in fiber?", "", 3, AnswerKind::YesNo},
      {"Do you use non cigarette tobacco products?", "", 3, AnswerKind::YesNo},
      {"Would you describe your alcohol consumption as", "none, light, moderate, or heavy?", 8,
       AnswerKind::AlcoholLevel},
      {"Can you touch your toes without bending", "your knees?", 3, AnswerKind::YesNo},
  }};
  return kQuestions;
}

const Question& question(int number) {
  // at() checks the range: number 0 becomes a huge index in the cast and throws std::out_of_range,
  // as 17 does.
  return questionTable().at(static_cast<std::size_t>(number - 1));
}

std::string_view keywordText(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::YesNo:
      // Each word takes exactly the field's 3 cells, hence the blank after "NO", "no" and "No".
      return "YESyesYesNO no No ";
    case AnswerKind::WorkLevel:
      return "LIGHT   light   Light   MODERATEmoderateModerateHEAVY   heavy   Heavy   ";
    case AnswerKind::AlcoholLevel:
      // The separate last blank completes "Heavy" to 8 cells; without it the padded answer "Heavy
      // " would not be found.
      return "NONE    none    None    LIGHT   light   Light   MODERATEmoderateModerateHEAVY   heavy   Heavy  "
             " ";
  }
  // Reached only by a value outside the enumeration. With no keywords, answerAccepted then refuses
  // whatever was typed.
  return "";
}

std::string_view answerErrorMessage(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::YesNo:
      return " Answer must be Yes or No ";
    case AnswerKind::WorkLevel:
      return " Answer must be Light, Moderate, or Heavy ";
    case AnswerKind::AlcoholLevel:
      return " Answer must be None, Light, Moderate, or Heavy ";
  }
  return "";
}

bool answerAccepted(AnswerKind kind, std::string_view content) {
  // The empty check is needed because find reports an empty text at position 0. "Yes" is found at
  // offset 6 of the yes/no text, while "yEs" occurs nowhere and is refused.
  return !content.empty() && keywordText(kind).find(content) != std::string_view::npos;
}

}  // namespace kov::estimate
