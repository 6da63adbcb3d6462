// The worked example typed through the real screens: form, sixteen answers,
// the choice, the pause, the gauge and the results screen.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/estimate/estimate_driver.h"

namespace kov::estimate {
namespace {

using headless::HeadlessMachine;
using headless::RecordedTone;
using headless::RunResult;

// Need text on the screen: the cells from column 49 to the table's edge.
std::string need(const HeadlessMachine& hm, int row) {
  return hm.text(row, 49, 31);
}
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

class WorkedExample : public ::testing::Test {
 protected:
  // The member's keys come long after the animation, so every pause runs
  // its full length on the virtual clock.
  RunResult run(const std::string& sound, const std::string& lastKey = keys::Esc) {
    test::writeEstimateFiles(hm, "1", sound);
    test::typeWorkedExample(hm);
    if (!lastKey.empty()) hm.keyboard.press(lastKey, 1000);
    return test::runEstimate(hm);
  }
  HeadlessMachine hm;
};

TEST_F(WorkedExample, ShowsTheRatingAndTheSigns) {
  const RunResult result = run("0");
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");

  EXPECT_EQ(hm.text(1, 11, 30), "Estimated Fitness Analysis  - ");
  EXPECT_EQ(hm.text(1, 42, 29), "Runner: Smith, Anna          ");
  EXPECT_EQ(hm.text(1, 71, 8), "F2-Print");
  EXPECT_EQ(hm.text(2, 1, 80),
            "╔══════════════════════════════════ RATINGS ═══════════════════════════════════╗");

  // Fair, row 5; the word blinks over the template's band name.
  EXPECT_EQ(hm.text(5, 1, 34), "║ Your Rating ───►  Fair        1 ");
  EXPECT_EQ(hm.screen.attrAt(5, 3), 0x0F);   // slot 9 on slot 22
  EXPECT_EQ(hm.screen.attrAt(5, 21), 0x8F);  // slot 12 on slot 22
  for (const int row : {3, 4, 6, 7}) EXPECT_EQ(hm.text(row, 3, 16), std::string(16, ' ')) << row;
  // Score 29 is level 20 in the Fair table: 8 cells, the needle blinking at 42.
  EXPECT_EQ(hm.screen.attrAt(5, 42), 0x8F);
  EXPECT_EQ(hm.screen.attrAt(5, 41), 0x06);  // the bar: slot 15 on slot 22
  EXPECT_EQ(hm.screen.attrAt(5, 43), 0x06);
  std::string bar;
  for (int k = 0; k < 40; ++k) bar += "▀";
  EXPECT_EQ(hm.text(5, 35, 40), bar);

  EXPECT_EQ(hm.text(9, 1, 80), padded(std::string(28, ' ') + "  Estimate is Complete", 80));
  EXPECT_EQ(hm.text(11, 37, 5), "Signs");
  EXPECT_EQ(hm.screen.attrAt(11, 37), 0x1F);  // slot 9 on slot 19

  EXPECT_EQ(hm.text(14, 1, 80),
            "║   Weight       │ 180   │   < 163   │  18    │ Exercise; Less sugar           ║");
  EXPECT_EQ(hm.text(16, 1, 80),
            "║   Pulse        │ High  │   < 64    │    -   │ Aerobic exercise               ║");
  EXPECT_EQ(hm.text(18, 1, 80),
            "║   Cholesterol  │ High  │   < 200   │    -   │ Proper foods; Exercise         ║");
  EXPECT_EQ(hm.text(20, 1, 80),
            "║   Triglyceride │ High  │   < 161   │    -   │ Less sugar                     ║");
  EXPECT_EQ(hm.text(22, 1, 80),
            "║   Flexibility  │ Okay  │   Supple  │    -   │                                ║");
  for (const int row : {15, 17, 19, 21, 23}) EXPECT_EQ(need(hm, row), std::string(31, ' ')) << row;
  EXPECT_EQ(hm.screen.attrAt(14, 20), 0x1F);  // values: slot 9 on slot 19
  EXPECT_EQ(hm.screen.attrAt(14, 30), 0x17);  // Should Be: slot 6 on slot 19
  EXPECT_EQ(hm.screen.attrAt(14, 49), 0x1F);

  EXPECT_EQ(hm.text(25, 1, 80), "  Esc-Prev Menu" + std::string(47, ' ') + "◄─┘ Redo Estimate ");
  EXPECT_EQ(hm.screen.attrAt(25, 1), 0x30);  // slot 1 on slot 20
}

TEST_F(WorkedExample, SilentRunMakesNoSound) {
  run("0");
  EXPECT_TRUE(hm.speaker.tones.empty());
}

TEST_F(WorkedExample, PauseGaugeAndResultTonesInTheirRhythm) {
  run("1");
  const auto& tones = hm.speaker.tones;
  ASSERT_FALSE(tones.empty());
  // The keys of form and questions take no time: the five-second pause
  // starts at 0 and the gauge's first step sounds right after it.
  EXPECT_DOUBLE_EQ(tones.front().at, 5.0);

  // What the results screen plays once the gauge has settled.
  std::size_t first = tones.size();
  while (first > 0 && (tones[first - 1].hz == 1200 || tones[first - 1].hz == 500 ||
                       (tones[first - 1].hz == 32000 && first >= 2 && tones[first - 2].hz == 500))) {
    --first;
  }
  std::vector<std::pair<int, double>> played;
  for (std::size_t k = first; k < tones.size(); ++k) played.emplace_back(tones[k].hz, tones[k].ticks);
  std::vector<std::pair<int, double>> expected(19, {1200, 1.0});  // 18 beats, then one with the rating
  for (int k = 0; k < 4; ++k) {                                   // a click after each sign
    expected.emplace_back(500, 1.0);
    expected.emplace_back(32000, 0.9);
  }
  expected.emplace_back(500, 1.0);  // a tick after Flexibility
  expected.emplace_back(500, 1.0);  // and one with "Estimate is Complete"
  ASSERT_EQ(played, expected);

  const double tick = 1 / 18.2;
  const RecordedTone& lastBeat = tones[first + 17];
  const RecordedTone& ratingBeat = tones[first + 18];
  const RecordedTone& firstClick = tones[first + 19];
  const RecordedTone& complete = tones.back();
  EXPECT_NEAR(ratingBeat.at - lastBeat.at, tick + 1.0, 1e-9);    // the one-second pause
  EXPECT_NEAR(firstClick.at - ratingBeat.at, tick + 2.0, 1e-9);  // the two-second pause
  EXPECT_NEAR(complete.at - tones[tones.size() - 2].at, tick + 1.0, 1e-9);
}

TEST_F(WorkedExample, AKeyEndsThePausesEarly) {
  test::writeEstimateFiles(hm, "1", "1");
  test::typeWorkedExample(hm);
  hm.keyboard.press("x");  // waiting from the start: every timed wait ends at once
  test::runEstimate(hm);
  EXPECT_DOUBLE_EQ(hm.speaker.tones.front().at, 0.0);
  EXPECT_EQ(hm.text(9, 29, 22), "  Estimate is Complete");
}

TEST_F(WorkedExample, RedoEstimateStartsAFreshPass) {
  test::writeEstimateFiles(hm, "1", "0");
  test::typeForm(hm, 35, 5, 10, 180, true);  // a woman this time
  test::typeAnswers(hm, test::kWorkedExampleAnswers);
  test::choosePerform(hm);
  hm.keyboard.press(keys::Enter);
  test::typeForm(hm, 35, 5, 10, 180);
  const RunResult result = test::runEstimate(hm);
  EXPECT_EQ(result.end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(4, 1, 12), "║  To obtain");
  EXPECT_EQ(hm.text(11, 58, 1), "√");  // back to Male
  EXPECT_EQ(hm.text(13, 58, 1), " ");
  EXPECT_EQ(hm.text(17, 4, 17), "Question 1 of 16;");
  EXPECT_EQ(hm.text(21, 20, 8), std::string(8, ' '));  // the answers are gone too
  // The form's key-help line is shorter than the results' one: the cells
  // past it are cleared, not left in the results' colours.
  EXPECT_EQ(hm.screen.attrAt(25, 80), 0x07);
}

TEST(Results, AWomansIdealWeight) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm, "1", "0");
  test::typeForm(hm, 35, 5, 10, 180, true);
  test::typeAnswers(hm, test::kWorkedExampleAnswers);
  test::choosePerform(hm);
  test::runEstimate(hm);
  // 10 inches over five feet at 5 pounds each: 152, excess 28.
  EXPECT_EQ(hm.text(14, 19, 27), " 180   │   < 153   │  28   ");
  EXPECT_EQ(hm.text(16, 49, 31), padded("Aerobic exercise; Less calories", 31));
}

TEST(Results, EveryNeedWrapsWhereItShould) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm, "1", "0");
  test::typeForm(hm, 35, 5, 10, 200);  // 38 pounds over
  test::typeAnswers(hm, {"Light", "no", "yes", "no", "yes", "no", "yes", "yes", "yes", "no", "no", "no", "no",
                         "yes", "Heavy", "no"});
  test::choosePerform(hm);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(7, 1, 34), "║ Your Rating ───►  Bad       100 ");
  EXPECT_EQ(hm.screen.attrAt(7, 35), 0x8F);  // score 72: level 0, a single cell
  EXPECT_EQ(hm.screen.attrAt(7, 36), 0x04);
  EXPECT_EQ(need(hm, 14), padded("Exercise; Less sugar; Less fat;", 31));
  EXPECT_EQ(need(hm, 15), padded("  Less starches", 31));
  EXPECT_EQ(need(hm, 16), padded("Aerobic exercise; No smoking;", 31));
  EXPECT_EQ(need(hm, 17), padded("  Less calories", 31));
  EXPECT_EQ(need(hm, 18), padded("Proper foods; Exercise; No", 31));
  EXPECT_EQ(need(hm, 19), padded("  smoking", 31));
  EXPECT_EQ(need(hm, 20), padded("Less sugar; Less alcohol; Less", 31));
  EXPECT_EQ(need(hm, 21), padded("  fat", 31));
  EXPECT_EQ(hm.text(22, 19, 7), " Tight ");
  EXPECT_EQ(need(hm, 22), padded("Stretching exercise", 31));
  EXPECT_EQ(hm.text(16, 30, 5), "< 64 ");
}

TEST(Results, FiveExcessPoundsNeedNothing) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm, "1", "0");
  test::typeForm(hm, 61, 5, 10, 167);
  test::typeAnswers(hm, test::kWorkedExampleAnswers);
  test::choosePerform(hm);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(14, 40, 4), " 5  ");
  EXPECT_EQ(need(hm, 14), std::string(31, ' '));
  EXPECT_EQ(hm.text(16, 30, 5), "< 76 ");
}

}  // namespace
}  // namespace kov::estimate
