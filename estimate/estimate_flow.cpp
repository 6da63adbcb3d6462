/*
 * Runs the estimate as two nested loops around one shared Estimate record. The outer loop starts
 * every pass from a reset state; the inner one repeats the form and the questions, with the values
 * kept, until the member presses Esc or asks for the analysis. The analysis then scores the
 * weight, runs the gauge and shows the results from inside the gauge's callback. ResultsEnd
 * carries the outcome back up: Leave ends the program and any other value starts a new pass.
 */
#include "estimate/estimate_flow.h"

#include "core/gauge.h"
#include "core/ratings_panel.h"
#include "core/return_to_menu.h"
#include "core/screen_kit.h"
#include "estimate/basic_form.h"
#include "estimate/estimate_screen.h"
#include "estimate/questionnaire.h"
#include "estimate/results_screen.h"
#include "estimate/scoring.h"

namespace kov::estimate {

ResultsEnd runAnalysis(Estimate& estimate) {
  Suite& suite = estimate.suite;
  drawResultsFrame(estimate);
  // Must come after the questions, because runQuestionnaire restarts the score at 0, and before
  // the gauge sequence, which is handed state.score.
  scoreWeight(estimate.state);
  const GaugeProfile& profile = estimateGaugeProfile();
  const GaugeTables tables = buildGaugeTables(profile);

  setColour(suite, kRatingsColours.rating);
  suite.screen().writeAt(9, 29, "Please Wait: ");
  setColour(suite, kRatingsColours.ratingName);
  suite.screen().writeAt(9, 42, "Estimating");
  timedWait(suite, 5);

  // The callback overwrites this with the member's choice; if it is not called, the program ends
  // as if the member had left.
  ResultsEnd end = ResultsEnd::Leave;
  runGaugeSequence(suite, estimate.state.score, profile, tables,
                   [&estimate, &end](const GaugeResult& result) {
                     // The rating word and level have to be stored before showResults, since that
                     // screen and the report started from it get their data through the estimate.
                     estimate.state.ratingWord = result.bandWord;
                     estimate.gaugeLevel = result.level;
                     end = showResults(estimate);
                   });
  return end;
}

ResultsEnd runEstimatePass(Estimate& estimate) {
  drawEstimateScreen(estimate);
  for (;;) {
    clearForEntryCycle(estimate.state);
    // The screen is drawn once per pass, so after "Review Responses" the choice box is still in
    // the panel and has to be blanked here.
    clearQuestionArea(estimate);
    if (!runBasicInformationForm(estimate)) return ResultsEnd::Leave;
    const QuestionsEnd questions = runQuestionnaire(estimate);
    if (questions == QuestionsEnd::Left) return ResultsEnd::Leave;
    if (questions == QuestionsEnd::Perform) return runAnalysis(estimate);
    // "Review Responses": the form and every question again, as entered.
  }
}

void runEstimateProgram(Suite& suite) {
  Estimate estimate(suite);
  for (;;) {
    // The Estimate object outlives the passes, so without this reset the previous values and
    // answers would show up in the new form.
    resetEstimate(estimate.state);
    if (runEstimatePass(estimate) == ResultsEnd::Leave) break;
  }
  returnToMenu(suite);
}

}  // namespace kov::estimate
