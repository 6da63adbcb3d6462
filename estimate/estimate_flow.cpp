#include "estimate/estimate_flow.h"

#include "core/gauge.h"
#include "core/return_to_menu.h"
#include "core/screen_kit.h"
#include "estimate/basic_form.h"
#include "estimate/estimate_screen.h"
#include "estimate/questionnaire.h"
#include "estimate/results_screen.h"
#include "estimate/scoring.h"

namespace kov::estimate {

void runAnalysis(Estimate& estimate) {
  Suite& suite = estimate.suite;
  drawResultsFrame(estimate);
  scoreWeight(estimate.state);
  const GaugeProfile& profile = estimateGaugeProfile();
  const GaugeTables tables = buildGaugeTables(profile);

  setSlots(suite, 9, 22);
  suite.screen().writeAt(9, 29, "Please Wait: ");
  setSlots(suite, 12, 22);
  suite.screen().writeAt(9, 42, "Estimating");
  timedWait(suite, 5);

  runGaugeSequence(suite, estimate.state.score, profile, tables, [&estimate](const GaugeResult& result) {
    estimate.state.ratingWord = result.bandWord;
    estimate.gaugeLevel = result.level;
    showResults(estimate);
  });
}

void runEstimatePass(Estimate& estimate) {
  EstimateState& state = estimate.state;
  // Setting the text mode first clears the screen to grey on black: no
  // cell keeps a colour of the pass before.
  Screen& screen = estimate.suite.screen();
  screen.setColour(7, 0);
  screen.clear();
  drawEstimateScreen(estimate);
  for (;;) {
    clearForEntryCycle(state);
    clearQuestionArea(estimate);
    if (runBasicInformationForm(estimate)) runQuestionnaire(estimate);
    if (isSet(state.escFlag)) return;
    if (state.choiceState == kPerformMarked) break;
    // "Review Responses": the form and every question again, as entered.
  }
  runAnalysis(estimate);
}

void runEstimateProgram(Suite& suite) {
  Estimate estimate(suite);
  for (;;) {
    resetEstimate(estimate.state);
    runEstimatePass(estimate);
    if (isSet(estimate.state.escFlag)) break;
  }
  returnToMenu(suite);
}

}  // namespace kov::estimate
