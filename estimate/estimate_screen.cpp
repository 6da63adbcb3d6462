/*
 * Paints the estimate screen from a fixed 24-row template and then lays the changing parts over
 * it: the title with the member's name, the sex mark, the input areas and the selector hint. The
 * template has to go first, since the later writes replace some of its cells. Other screens use
 * the same functions to restore a range of rows or to blank the question panel.
 */
#include "estimate/estimate_screen.h"

#include <array>
#include <string>

#include "core/screen_kit.h"
#include "estimate/estimate_colours.h"

namespace kov::estimate {
namespace {

// Element 0 is row 1. The letter of a line chooses its colour: a for rows 1 to 8, b for the form
// on rows 9 to 15, c for the questions on rows 16 to 24.
constexpr std::array<PanelLine, 24> kEstimateScreen = {{
    {'a', "╔══════════════════════════════════════════════════════════════════════════════╗"},
    {'a', "║                                                                              ║"},
    {'a', "╠══════════════════════════════════════════════════════════════════════════════╣"},
    {'a', "║  To obtain your fitness analysis first complete the Basic Information. You   ║"},
    {'a', "║  will then be asked 16 questions concerning your lifestyle and habits. After ║"},
    {'a', "║  answering the questions you will be given the choice of changing any of the ║"},
    {'a', "║  entered information or performing the fitness analysis.                     ║"},
    {'a', "╚══════════════════════════════════════════════════════════════════════════════╝"},
    {'b', "╔═════════════════════════════ Basic Information ══════════════════════════════╗"},
    {'b', "║                                                      ┌───╥────────╖          ║"},
    {'b', "║          Age          Height         Weight          │   ║ Male   ║          ║"},
    {'b', "║         <<<<<       <<<  <<<<        <<<<<           ╞═══╬════════╣          ║"},
    {'b', "║         years       feet inches      pounds          │   ║ Female ║          ║"},
    {'b', "║                                                      ╘═══╩════════╝          ║"},
    {'b', "╚══════════════════════════════════════════════════════════════════════════════╝"},
    {'c', "╔═════════════════════════════════ Questions ══════════════════════════════════╗"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "║                                                                              ║"},
    {'c', "╚══════════════════════════════════════════════════════════════════════════════╝"},
}};

// The colours stand in the order of the template's letters a, b and c; the last two places stay
// empty because no line uses them.
PanelColours screenColours(const Suite& suite) {
  return {colourOf(suite, kEstimateColours.introduction), colourOf(suite, kEstimateColours.form),
          colourOf(suite, kEstimateColours.questions), std::nullopt, std::nullopt};
}

// The form's input areas on row 12, one cell wider on each side than their
// fields.
struct InputArea {
  int col;
  int width;
};
// Age, feet, inches and weight. The areas match the "<" runs of template row 12, so they must move
// together: the age run fills columns 11 to 15, which leaves the field itself columns 12 to 14.
constexpr std::array<InputArea, 4> kInputAreas = {{{11, 5}, {23, 3}, {28, 4}, {40, 5}}};

}  // namespace

// Rows count from 1 and the span from 0: first 9 and last 15 take 7 lines from offset 8. A first
// of 0 would wrap to a huge offset in the cast. Only the template comes back, so a caller that
// redraws form rows must also put back the mark, the input areas and the hint.
void redrawEstimateRows(Estimate& estimate, int first, int last) {
  drawPanel(estimate.suite, first, 1,
            std::span(kEstimateScreen)
                .subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)),
            screenColours(estimate.suite));
}

void drawEstimateScreen(Estimate& estimate) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  screen.showCursor(false);
  redrawEstimateRows(estimate, 1, 24);

  setColour(suite, kEstimateColours.title);
  screen.writeAt(2, 11, "Estimated Fitness Analysis  - ");
  screen.writeAt(2, 42, suite.titleLabel());
  // Written without a position, so the name follows directly after the title label, whatever its
  // length. Nothing may move the cursor between the two writes.
  screen.writeBytes(suite.memberEntry.name);

  drawSexMark(estimate, estimate.state.sexChoice);
  setColour(suite, kEstimateColours.inputArea);
  for (const InputArea& area : kInputAreas) {
    // Blanks in the input colour replace the template's "<" placeholders.
    screen.writeAt(12, area.col, std::string(static_cast<std::size_t>(area.width), ' '));
  }
  drawSelectorHint(estimate);
}

// 78 blanks from column 2 end at column 79, which keeps the panel's side borders in columns 1 and
// 80.
void clearQuestionArea(Estimate& estimate) {
  setColour(estimate.suite, kEstimateColours.questions);
  for (int row = 17; row <= 23; ++row) estimate.suite.screen().writeAt(row, 2, std::string(78, ' '));
}

// The rows of "Male" and "Female" in the template. Any value other than kMaleMarked gives the
// Female row.
int sexMarkRow(std::int16_t sexChoice) {
  return sexChoice == kMaleMarked ? 11 : 13;
}

// Adds a mark without removing the other one, so a caller that changes the choice has to blank the
// old cell itself.
void drawSexMark(Estimate& estimate, std::int16_t sexChoice) {
  setColour(estimate.suite, kEstimateColours.mark);
  estimate.suite.screen().writeAt(sexMarkRow(sexChoice), kSexMarkColumn, "√");
}

// Covers four cells of the selector's bottom border, so it has to be written again after row 14 is
// redrawn.
void drawSelectorHint(Estimate& estimate) {
  setColour(estimate.suite, kEstimateColours.form);
  estimate.suite.screen().writeAt(14, 62, "[↑↓]");
}

}  // namespace kov::estimate
