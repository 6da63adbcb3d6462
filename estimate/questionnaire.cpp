/*
 * Walks the member through the questions, storing and scoring each accepted answer before the next
 * one appears, and finishes with a two-way choice box. The answers live in the shared state, so a
 * second walk shows the earlier texts again while the score is rebuilt from 0. Esc at a question
 * or in the choice box ends the walk with Left. Questions and choice box share rows 17 to 23,
 * which are blanked before each new content.
 */
#include "estimate/questionnaire.h"

#include <array>

#include "core/field_editor.h"
#include "core/screen_kit.h"
#include "estimate/estimate_colours.h"
#include "estimate/estimate_screen.h"
#include "estimate/questions.h"
#include "estimate/scoring.h"
#include "platform/keys.h"

namespace kov::estimate {
namespace {

constexpr int kAnswerColumn = 20;

// The question starts on row 19, so a second line takes row 20 and pushes the answer down to row
// 21.
int answerRow(const Question& q) {
  return q.twoLines() ? 21 : 20;
}

// Expects a blank question area: it writes no more than its own texts, and a longer earlier
// question would show through.
void showQuestion(Estimate& estimate, int number) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  const Question& q = question(number);
  setColour(suite, kEstimateColours.questions);
  screen.writeAt(17, 4, questionHeading(number));
  setColour(suite, kEstimateColours.questionText);
  screen.writeAt(19, 15, q.line1);
  if (q.twoLines()) screen.writeAt(20, 15, q.line2);
  setColour(suite, kEstimateColours.answerBox);
  // The box has one spare cell on each side of the field: for width 3 it covers columns 19 to 23
  // and the answer columns 20 to 22.
  screen.writeAt(answerRow(q), kAnswerColumn - 1, std::string(static_cast<std::size_t>(q.width + 2), ' '));
  screen.writeBytesAt(answerRow(q), kAnswerColumn,
                      estimate.state.answerText[static_cast<std::size_t>(number - 1)]);
}

void refuseAnswer(Estimate& estimate, const Question& q) {
  setColour(estimate.suite, kEstimateColours.refusal);
  // Row 23 lies inside the area clearQuestionArea blanks, so the message is gone when the next
  // question or the choice box appears.
  estimate.suite.screen().writeAt(23, 28, answerErrorMessage(q.kind));
  beep(estimate.suite);
}

// The answer loop: only Enter submits, and only an accepted answer ends it.
// False when the member pressed Esc.
bool answerQuestion(Estimate& estimate, int number) {
  Suite& suite = estimate.suite;
  EstimateState& state = estimate.state;
  const Question& q = question(number);
  for (;;) {
    // The editor is given just a width, so the cursor must be on the first answer cell every time
    // round; a refusal has moved it to row 23.
    suite.screen().locate(answerRow(q), kAnswerColumn);
    suite.screen().showCursor(true);
    const EditedText edited = editTextField(suite, q.width);
    if (edited.end == FieldEnd::Esc) return false;
    if (edited.end != FieldEnd::Enter) continue;
    if (!answerAccepted(q.kind, edited.text)) {
      refuseAnswer(estimate, q);
      continue;
    }
    // Stored only once accepted, so Esc or a refused text leaves the earlier answer in the state.
    state.answerText[static_cast<std::size_t>(number - 1)] = edited.text;
    return true;
  }
}

void scoreAnswer(EstimateState& state, int number) {
  // Reading the first character relies on answerAccepted having turned down empty text.
  const char letter = state.answerText[static_cast<std::size_t>(number - 1)][0];
  // The letters of questions 1 and 6 are kept apart from the answer texts, and are set before the
  // state goes to scoreQuestion.
  if (number == 1) state.workLetter = letter;
  if (number == 6) state.aerobicLetter = letter;
  state.score = static_cast<std::int16_t>(state.score + scoreQuestion(state, number, letter));
}

void drawChoiceMark(Estimate& estimate, int row, bool marked) {
  setColour(estimate.suite, kEstimateColours.choiceMark);
  estimate.suite.screen().writeAt(row, 30, marked ? "√" : " ");
}

// Rows of the two lines inside the box, which is drawn from row 18; moving the box means changing
// these too.
int choiceRow(QuestionsEnd choice) {
  return choice == QuestionsEnd::Review ? 19 : 21;
}

QuestionsEnd runChoice(Estimate& estimate) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  clearQuestionArea(estimate);
  setColour(suite, kEstimateColours.keyHelp);
  writeKeyHelp(screen, fitted("  Esc-Prev Menu", 79));
  screen.writeAt(25, 70, kEnterArrow);
  screen.write(" Enter ");

  const std::array<PanelLine, 5> box = {{
      {'a', "┌───╥─────────────────────╖"},
      {'a', "│   ║  Review Responses   ║"},
      {'a', "╞═══╬═════════════════════╣"},
      {'a', "│   ║  Perform Analysis   ║"},
      {'a', "╘═══╩═════════════════════╝"},
  }};
  drawPanel(suite, 18, 28, box, PanelColours{colourOf(suite, kEstimateColours.choiceBox)});
  setColour(suite, kEstimateColours.choiceMark);
  // Lies over the box's bottom border on row 22, so it has to follow drawPanel.
  screen.writeAt(22, 35, "[↑↓]");
  QuestionsEnd marked = QuestionsEnd::Review;
  drawChoiceMark(estimate, choiceRow(marked), true);

  screen.showCursor(false);
  for (;;) {
    switch (keys::code(readKey(suite))) {
      case keys::kUp:
      case keys::kDown:
        // With two choices, Up and Down both switch to the other one. The old mark is blanked
        // first, while `marked` still names its row.
        drawChoiceMark(estimate, choiceRow(marked), false);
        marked = marked == QuestionsEnd::Review ? QuestionsEnd::Perform : QuestionsEnd::Review;
        drawChoiceMark(estimate, choiceRow(marked), true);
        break;
      case keys::kEnter:
        return marked;
      case keys::kEsc:
        return QuestionsEnd::Left;
      default:
        break;
    }
  }
}

}  // namespace

// The total is spelled out as 16, so it has to be changed together with kQuestionCount.
std::string questionHeading(int number) {
  return "Question " + std::to_string(number) + " of 16" + (number == kQuestionCount ? ":" : ";");
}

QuestionsEnd runQuestionnaire(Estimate& estimate) {
  EstimateState& state = estimate.state;
  clearQuestionArea(estimate);
  // Every walk scores all the questions again; without the restart, a review would add to the
  // previous total.
  state.score = 0;
  for (int number = 1; number <= kQuestionCount; ++number) {
    if (number > 1) clearQuestionArea(estimate);
    showQuestion(estimate, number);
    if (!answerQuestion(estimate, number)) return QuestionsEnd::Left;
    scoreAnswer(state, number);
  }
  return runChoice(estimate);
}

}  // namespace kov::estimate
