/*
 * Draws the analysis screen in stages and fills it with the results of one run. drawAnalysisScreen
 * lays down the empty frame, showWaitMessage then uses row 9, and showResults clears that row
 * again and fills the SIGNS table sign by sign once the gauge has supplied the band word. Text is
 * written over panels already drawn, and the colour and write position carry over from one call to
 * the next, so the order of calls matters.
 */
#include "analysis/analysis_screen.h"

#include <array>

#include "core/gauge.h"
#include "core/ratings_panel.h"
#include "core/screen_kit.h"

namespace kov::analysis {
namespace {

// The spacer row under a sign. It also holds the second advice line, so the signs cannot be moved
// closer together without losing the room for it.
constexpr std::string_view kEmptySignRow =
    "║                │       │           │        │                                ║";

// Rows 9 to 24, under the RATINGS panel.
constexpr std::array<PanelLine, 16> kResultsRows = {{
    {'c', "                                                                                "},
    {'d', "╔════════════════╤═══════╤═════════ SIGNS ═════════════════════════════════════╗"},
    {'d', "║    Sign        │  Is   │ Should Be │ Excess │            Need                ║"},
    {'d', "╟────────────────┼───────┼───────────┼────────┼────────────────────────────────╢"},
    {'d', "║   Weight       │       │           │        │                                ║"},
    {'d', kEmptySignRow},
    {'d', "║   Pulse        │       │           │        │                                ║"},
    {'d', kEmptySignRow},
    {'d', "║   Systolic     │       │           │        │                                ║"},
    {'d', kEmptySignRow},
    {'d', "║   Diastolic    │       │           │        │                                ║"},
    {'d', kEmptySignRow},
    {'d', "║   Cholesterol  │       │           │        │                                ║"},
    {'d', kEmptySignRow},
    {'d', "║   Triglyceride │       │           │        │                                ║"},
    {'d', "╚════════════════╧═══════╧═══════════╧════════╧════════════════════════════════╝"},
}};

// The analysis screen's colours by what they colour.
struct AnalysisColours {
  ColourRole titleBar{1, 20};  // row 1 and the key-help line
  ColourRole signs{6, 19};     // the SIGNS table, the limits and "Okay"
  ColourRole value{9, 19};     // the readings, the excesses, the advice, "Signs"
};
constexpr AnalysisColours kAnalysisColours{};

// Where a sign's four cells are written.
struct SignCells {
  int row, is, shouldBe, excess, need;
};
constexpr SignCells cellsOf(Sign sign) {
  // kResultsRows starts on row 9 and Weight is its fifth line, hence row 13; Triglyceride, with
  // the value 5, comes to 13 + 10 = 23. The columns lie between the table's vertical rules and
  // must move with them.
  return {13 + 2 * static_cast<int>(sign), 20, 29, 40, 49};
}

PanelColours resultsColours(const Suite& suite) {
  // The rows of kResultsRows use only the letters c and d, so just two of the five colours are
  // given.
  return {std::nullopt, std::nullopt, colourOf(suite, kRatingsColours.rating),
          colourOf(suite, kAnalysisColours.signs), std::nullopt};
}

void drawTitleBar(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kAnalysisColours.titleBar);
  // Blanking the whole row also removes the "F2-Print" that showResults left there in the run
  // before.
  screen.writeAt(1, 1, std::string(80, ' '));
  screen.writeAt(1, 14, "Fitness Analysis  - ");
  screen.writeAt(1, 35, suite.titleLabel());
  // No position is given, so the name follows directly after the label.
  screen.writeBytes(suite.memberEntry.name);
}

void writeKeyHelpLine(Suite& suite) {
  Screen& screen = suite.screen();
  setColour(suite, kAnalysisColours.titleBar);
  std::string help = "  Esc-Prev Menu";
  help.resize(80, ' ');
  screen.writeAt(25, 1, help);
  screen.writeAt(25, 63, kEnterArrow);
  screen.write(" Redo Estimate ");
}

// The value, the limit, the excess and the advice of one sign.
void fillSign(Suite& suite, const AnalysisRun& run, Sign sign) {
  Screen& screen = suite.screen();
  const SignReading& reading = run.record[sign];
  const SignCells cells = cellsOf(sign);
  setColour(suite, kAnalysisColours.value);
  screen.writeAt(cells.row, cells.is, numberForm(reading.value));
  setColour(suite, kAnalysisColours.signs);
  screen.writeAt(cells.row, cells.shouldBe + 1, "<");
  screen.write(numberForm(reading.limit + 1));
  setColour(suite, kAnalysisColours.value);
  screen.writeAt(cells.row, cells.excess, numberForm(reading.excess));
  const SignAdvice advice = adviceFor(sign, reading.excess);
  // The colour depends on the exact word adviceFor returns; if that text changes there, it has to
  // change here too. The early return skips nothing, as "Okay" never comes with a drugs line.
  if (advice.text == "Okay") {
    setColour(suite, kAnalysisColours.signs);
    screen.writeAt(cells.row, cells.need, advice.text);
    return;
  }
  screen.writeAt(cells.row, cells.need, advice.text);
  // Goes on the spacer row below the sign. Under Triglyceride that would be the table's bottom
  // border, but its rule never asks for drugs.
  if (advice.considerDrugs) screen.writeAt(cells.row + 1, cells.need, "    Consider prescribed drugs");
}

}  // namespace

void drawAnalysisScreen(Suite& suite) {
  Screen& screen = suite.screen();
  drawTitleBar(suite);
  setColour(suite, kAnalysisColours.titleBar);
  // Clears the key help of the run before, so no keys are offered until showResults writes the
  // line again.
  screen.writeAt(25, 1, std::string(80, ' '));
  drawRatingsPanel(suite);
  drawPanel(suite, 9, 1, kResultsRows, resultsColours(suite));
  setColour(suite, kAnalysisColours.value);
  // Lies exactly over the word SIGNS in the table's top border, so it must come after drawPanel.
  screen.writeAt(10, 37, "Signs");
}

void showWaitMessage(Suite& suite) {
  Screen& screen = suite.screen();
  setColour(suite, kRatingsColours.rating);
  screen.writeAt(9, 29, "Please Wait: ");
  setColour(suite, kRatingsColours.ratingName);
  // The first part takes 13 columns from 29 on, so this one continues at 42 in its own colour.
  screen.writeAt(9, 42, "Analyzing");
}

void showResults(Suite& suite, const AnalysisRun& run) {
  Screen& screen = suite.screen();
  setColour(suite, kRatingsColours.rating);
  screen.writeAt(9, 1, std::string(80, ' '));
  for (int k = 0; k < 18; ++k) playTone(suite, 1200, 1);
  timedWait(suite, 1);

  // analyseOnce copies the band word from the gauge result just before calling showResults; until
  // then it is only blanks.
  showRatingLine(suite, bandOfWord(run.bandWord));
  playTone(suite, 1200, 1);
  timedWait(suite, 2);

  for (const Sign sign : kSigns) {
    fillSign(suite, run, sign);
    playTone(suite, 500, 1, 0.9);
  }
  playTone(suite, 500, 1);
  timedWait(suite, 1);

  setColour(suite, kRatingsColours.rating);
  screen.writeAt(9, 29, "  Analysis is Complete");
  playTone(suite, 500, 1);

  // Leaves the title bar colour set, which "F2-Print" below needs because it sets none itself.
  writeKeyHelpLine(suite);
  screen.showCursor(false);
  screen.writeAt(1, 71, "F2-Print");
}

}  // namespace kov::analysis
