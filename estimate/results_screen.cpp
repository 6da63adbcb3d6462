/*
 * Shows the outcome of an estimate on the 80-column screen and then waits for the member's choice.
 * drawResultsFrame paints the title, the ratings panel and a table with empty cells; showResults
 * later writes into those cells, so the frame must be on the screen first. Each row of the table
 * comes from EstimateState through the verdicts, needs and line layout of signs.h. Redoing the
 * estimate is left to the caller, told by the ResultsEnd returned.
 */
#include "estimate/results_screen.h"

#include <array>
#include <string>

#include "core/ratings_panel.h"
#include "core/screen_kit.h"
#include "estimate/estimate_colours.h"
#include "estimate/estimate_report.h"
#include "estimate/signs.h"
#include "platform/keys.h"

namespace kov::estimate {
namespace {

// Rows 9 to 24, under the RATINGS panel.
constexpr std::array<PanelLine, 16> kResultsRows = {{
    {'c', "                                                                                "},
    {'c', "                                                                                "},
    {'d', "╔════════════════╤═══════╤═════════ SIGNS ═════════════════════════════════════╗"},
    {'d', "║    Sign        │  Is   │ Should Be │ Excess │            Need                ║"},
    {'d', "╟────────────────┼───────┼───────────┼────────┼────────────────────────────────╢"},
    {'d', "║   Weight       │       │           │        │                                ║"},
    {'d', "║                │       │           │        │                                ║"},
    {'d', "║   Pulse        │       │           │    -   │                                ║"},
    {'d', "║                │       │           │        │                                ║"},
    {'d', "║   Cholesterol  │       │           │    -   │                                ║"},
    {'d', "║                │       │           │        │                                ║"},
    {'d', "║   Triglyceride │       │           │    -   │                                ║"},
    {'d', "║                │       │           │        │                                ║"},
    {'d', "║   Flexibility  │       │           │    -   │                                ║"},
    {'d', "║                │       │           │        │                                ║"},
    {'d', "╚════════════════╧═══════╧═══════════╧════════╧════════════════════════════════╝"},
}};
// kResultsRows is drawn from row 9 and opens with two blank rows, so the table's top border lands
// on row 11. This number must move with the panel.
constexpr int kFirstSignsRow = 11;

// Only the third and fourth entries carry a colour, to go with the letters 'c' and 'd', the only
// ones kResultsRows uses.
PanelColours resultsColours(const Suite& suite) {
  return {std::nullopt, std::nullopt, colourOf(suite, kRatingsColours.rating),
          colourOf(suite, kEstimateColours.signs), std::nullopt};
}

// Column 37 is where the border text has SIGNS, so this writes over that word in the value colour.
void writeSignsTitle(Estimate& estimate) {
  setColour(estimate.suite, kEstimateColours.value);
  estimate.suite.screen().writeAt(kFirstSignsRow, 37, "Signs");
}

// The 80-character line goes down first and the Enter arrow is then written over it from column
// 63; in the reverse order the blanks would wipe the arrow out.
void writeResultsKeyHelp(Estimate& estimate) {
  Screen& screen = estimate.suite.screen();
  setColour(estimate.suite, kEstimateColours.titleBar);
  writeKeyHelp(screen, fitted("  Esc-Prev Menu", 80));
  screen.writeAt(25, 63, kEnterArrow);
  screen.write(" Redo Estimate ");
}

// The three sounds of the screen; each is a 0.1-second wait without sound.
void beat(Suite& suite) {
  playTone(suite, 1200, 1);
}
void click(Suite& suite) {
  playTone(suite, 500, 1, 0.9);
}
void tick(Suite& suite) {
  playTone(suite, 500, 1);
}

// Signs stand two rows apart in the order of the enum: Weight (0) on row 14, Flexibility (4) on
// row 22. The row below each is kept for the second line of its needs.
int signRow(Sign sign) {
  return 14 + 2 * static_cast<int>(sign);
}

void writeValue(Suite& suite, int row, int col, std::string_view text) {
  setColour(suite, kEstimateColours.value);
  suite.screen().writeAt(row, col, text);
}

void writeShouldBe(Suite& suite, int row, std::string_view text) {
  setColour(suite, kEstimateColours.signs);
  suite.screen().writeAt(row, 30, text);
}

void drawSign(Estimate& estimate, Sign sign) {
  Suite& suite = estimate.suite;
  const EstimateState& state = estimate.state;
  const int row = signRow(sign);
  switch (sign) {
    case Sign::Weight:
      writeValue(suite, row, 19, numberForm(state.weight));
      // The limit is shown as "less than", so one pound is added: an ideal weight of 162 gives
      // 163, and 162 itself still passes.
      writeShouldBe(suite, row, "<" + numberForm(state.idealWeight + 1));
      writeValue(suite, row, 40, numberForm(state.excessWeight));
      break;
    case Sign::Pulse:
      writeValue(suite, row, 20, signVerdict(state, sign));
      writeShouldBe(suite, row, "<" + numberForm(pulseLimit(state.age)));
      break;
    case Sign::Cholesterol:
      writeValue(suite, row, 20, signVerdict(state, sign));
      writeShouldBe(suite, row, "< 200");
      break;
    case Sign::Triglyceride:
      writeValue(suite, row, 20, signVerdict(state, sign));
      writeShouldBe(suite, row, "< 161");
      break;
    case Sign::Flexibility:
      writeValue(suite, row, 20, signVerdict(state, sign));
      writeShouldBe(suite, row, "Supple");
      break;
  }
  const NeedLines needs = screenNeedLines(sign, signNeeds(state, sign));
  // An empty line is skipped, not blanked, so text from an earlier drawing would stay; the cells
  // must be empty beforehand. The Need cell spans columns 48 to 79.
  if (!needs.first.empty()) writeValue(suite, row, 49, needs.first);
  if (!needs.second.empty()) writeValue(suite, row + 1, 51, needs.second);
}

ResultsEnd waitForResultsKeys(Estimate& estimate) {
  for (;;) {
    // Keys are told by their last byte, so "<" prints as F2 does.
    switch (keys::code(readKey(estimate.suite))) {
      case keys::kEnter:
        return ResultsEnd::Redo;
      case keys::kEsc:
        return ResultsEnd::Leave;
      case keys::kF2:
        printEstimateReport(estimate);
        break;
      default:
        break;
    }
  }
}

}  // namespace

void drawResultsFrame(Estimate& estimate) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  setColour(suite, kEstimateColours.titleBar);
  screen.showCursor(false);
  screen.writeAt(1, 1, std::string(80, ' '));
  screen.writeAt(1, 11, "Estimated Fitness Analysis  - ");
  screen.writeAt(1, 42, suite.titleLabel());
  screen.writeBytes(suite.memberEntry.name);
  screen.writeAt(25, 1, std::string(80, ' '));

  drawRatingsPanel(suite);
  drawPanel(suite, 9, 1, kResultsRows, resultsColours(suite));
  writeSignsTitle(estimate);
}

void drawSigns(Estimate& estimate, bool withTones) {
  for (const Sign sign : kSigns) {
    drawSign(estimate, sign);
    if (!withTones) continue;
    if (sign == Sign::Flexibility)
      tick(estimate.suite);
    else
      click(estimate.suite);
  }
}

ResultsEnd showResults(Estimate& estimate) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  setColour(suite, kRatingsColours.rating);
  screen.writeAt(9, 1, std::string(80, ' '));
  // Eighteen beats of a tenth of a second hold the screen for about 1.8 seconds before the rating
  // appears.
  for (int k = 0; k < 18; ++k) beat(suite);
  timedWait(suite, 1);

  showRatingLine(suite, bandOfWord(estimate.state.ratingWord));
  beat(suite);
  timedWait(suite, 2);

  drawSigns(estimate, true);

  timedWait(suite, 1);
  setColour(suite, kRatingsColours.rating);
  screen.writeAt(9, 29, "  Estimate is Complete");
  tick(suite);

  // The keys are shown only now, just before the loop that answers them.
  writeResultsKeyHelp(estimate);
  screen.showCursor(false);
  screen.writeAt(1, 71, "F2-Print");
  return waitForResultsKeys(estimate);
}

}  // namespace kov::estimate
