// The rating gauge of both programs.
#include "core/gauge.h"

#include <gtest/gtest.h>

#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

struct Drawn {
  GaugeResult result;
  int calls = 0;
};

// Draws the five empty bars as the programs do, then runs the sequence.
Drawn runGauge(HeadlessMachine& hm, Suite& suite, int score, const GaugeProfile& profile) {
  for (int row = 3; row <= 7; ++row) hm.screen.writeAt(row, 35, std::string(40, '*'));
  Drawn drawn;
  drawn.result = runGaugeSequence(suite, score, profile, buildGaugeTables(profile),
                                  [&](const GaugeResult&) { ++drawn.calls; });
  return drawn;
}

// Cells of the row that the gauge filled with half blocks, from column 35.
int cellsDrawn(const HeadlessMachine& hm, int row) {
  int cells = 0;
  while (cells < 40 && hm.screen.charAt(row, 35 + cells) == 223) ++cells;
  return cells;
}

TEST(Gauge, BandsLevelsCellsAndNeedles) {
  const struct {
    const char* program;
    int score;
    const char* word;
    int level;
    int cells;
    int needle;
    std::vector<int> fullRows;  // earlier gauges, drawn to 40 cells
  } cases[] = {
      {"analysis", 0, "exc ", 100, 40, 74, {7, 6, 5, 4}},
      {"analysis", 3, "exc ", 40, 16, 50, {7, 6, 5, 4}},
      {"analysis", 5, "exc ", 0, 1, 35, {7, 6, 5, 4}},
      {"analysis", 6, "good", 100, 40, 74, {7, 6, 5}},
      {"analysis", 10, "good", 20, 8, 42, {7, 6, 5}},
      {"analysis", 11, "fair", 100, 40, 74, {7, 6}},
      {"analysis", 15, "fair", 20, 8, 42, {7, 6}},
      {"analysis", 16, "poor", 100, 40, 74, {7}},
      {"analysis", 20, "poor", 20, 8, 42, {7}},
      {"analysis", 21, "bad ", 100, 40, 74, {}},
      {"analysis", 25, "bad ", 20, 8, 42, {}},
      {"analysis", 26, "bad ", 0, 1, 35, {}},
      {"estimate", 0, "exc ", 100, 40, 74, {7, 6, 5, 4}},
      {"estimate", 1, "exc ", 100, 40, 74, {7, 6, 5, 4}},
      {"estimate", 10, "exc ", 10, 4, 38, {7, 6, 5, 4}},
      {"estimate", 11, "good", 100, 40, 74, {7, 6, 5}},
      {"estimate", 20, "good", 10, 4, 38, {7, 6, 5}},
      {"estimate", 29, "fair", 20, 8, 42, {7, 6}},
      {"estimate", 35, "poor", 60, 24, 58, {7}},
      {"estimate", 45, "bad ", 60, 24, 58, {}},
      {"estimate", 50, "bad ", 10, 4, 38, {}},
      {"estimate", 51, "bad ", 0, 1, 35, {}},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    const bool estimate = std::string(c.program) == "estimate";
    Suite suite = test::startSuite(hm, estimate ? Program::Estimate : Program::Analysis, "1", "0");
    const GaugeProfile& profile = estimate ? estimateGaugeProfile() : analysisGaugeProfile();
    const Drawn drawn = runGauge(hm, suite, c.score, profile);
    const std::string what = std::string(c.program) + " score " + std::to_string(c.score);
    EXPECT_EQ(drawn.calls, 1) << what;
    EXPECT_EQ(drawn.result.bandWord, c.word) << what;
    EXPECT_EQ(drawn.result.level, c.level) << what;
    EXPECT_EQ(needleColumn(c.level, profile), c.needle) << what;
    EXPECT_EQ(reportMarkColumn(c.level, profile), c.needle) << what;
    const int row = bandRow(drawn.result.band);
    EXPECT_EQ(cellsDrawn(hm, row), c.cells) << what;
    // The member's needle blinks (slot 12 on slot 22: blinking bright white on black).
    EXPECT_EQ(hm.screen.attrAt(row, c.needle), 0x8F) << what;
    for (const int full : c.fullRows) {
      EXPECT_EQ(cellsDrawn(hm, full), 40) << what << " row " << full;
      // Each later gauge stopped the earlier needle's blinking.
      EXPECT_EQ(hm.screen.attrAt(full, 74) & 0x80, 0) << what << " row " << full;
    }
    for (int r = 3; r < row; ++r) EXPECT_EQ(hm.screen.charAt(r, 35), '*') << what << " row " << r;
  }
}

TEST(Gauge, BarLengthsOfTheTwoProfiles) {
  const GaugeProfile& analysis = analysisGaugeProfile();
  const GaugeProfile& estimate = estimateGaugeProfile();
  EXPECT_EQ(barLength(0, analysis), 1);
  for (int level = 20; level <= 100; level += 20) EXPECT_EQ(barLength(level, analysis), level * 40 / 100);
  for (int level = 10; level <= 100; level += 10) EXPECT_EQ(barLength(level, estimate), level * 40 / 100);
  EXPECT_EQ(barLength(35, estimate), 16);  // stops at the first mark that reaches the level
}

// The steps of a gauge run with the sound on, read back from the tones.
struct Steps {
  int plain = 0, quick = 0, stutter = 0;
};

Steps classify(const std::vector<headless::RecordedTone>& tones) {
  Steps steps;
  for (std::size_t i = 0; i < tones.size();) {
    EXPECT_DOUBLE_EQ(tones[i].ticks, 1.0);
    if (tones[i].hz == 700) {
      for (int n = 5; n >= 1; --n, i += 2) {
        EXPECT_EQ(tones[i].hz, 700);
        EXPECT_EQ(tones[i + 1].hz, 32000);
        EXPECT_NEAR(tones[i + 1].ticks, n * 0.1, 1e-9);
      }
      ++steps.stutter;
    } else if (i + 1 < tones.size() && tones[i + 1].hz == 32000) {
      EXPECT_EQ(tones[i].hz, 1500);
      EXPECT_NEAR(tones[i + 1].ticks, 0.9, 1e-9);
      ++steps.plain;
      i += 2;
    } else {
      EXPECT_EQ(tones[i].hz, 1500);
      ++steps.quick;
      i += 1;
    }
  }
  return steps;
}

TEST(Gauge, RhythmWithSoundOnAndTheSameRhythmSilent) {
  for (const int score : {0, 16, 21}) {
    HeadlessMachine loud;
    Suite on = test::startSuite(loud, Program::Analysis, "1", "1");
    runGauge(loud, on, score, analysisGaugeProfile());
    const Steps steps = classify(loud.speaker.tones);
    int cells = 0;
    for (int row = 3; row <= 7; ++row) cells += cellsDrawn(loud, row);
    EXPECT_EQ(steps.plain + steps.quick + steps.stutter, cells) << score;
    EXPECT_GT(steps.plain, steps.quick + steps.stutter) << score;

    // The same seed with the sound off: no tone, 0.1 s a step, 0.5 s a stutter.
    HeadlessMachine quiet;
    Suite off = test::startSuite(quiet, Program::Analysis, "1", "0");
    runGauge(quiet, off, score, analysisGaugeProfile());
    EXPECT_TRUE(quiet.speaker.tones.empty());
    // Timed waits (before Good and Excellent, after an Excellent quick step)
    // do not depend on the sound: whatever the loud run spent beyond its tones.
    double toneSeconds = 0;
    for (const auto& tone : loud.speaker.tones) toneSeconds += tone.ticks / Clock::kTicksPerSecond;
    const double waits = loud.clock.now() - toneSeconds;
    if (score == 0) {
      EXPECT_GE(waits, 3.0 - 1e-6);
    } else {
      EXPECT_NEAR(waits, 0.0, 1e-6) << score;
    }
    EXPECT_NEAR(quiet.clock.now(), 0.1 * (steps.plain + steps.quick) + 0.5 * steps.stutter + waits, 1e-6)
        << score;
  }
}

TEST(Gauge, AKeyEndsTheWaitsWithoutBeingTaken) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis, "1", "0");
  hm.keyboard.press("x", 0.0);
  runGauge(hm, suite, 6, analysisGaugeProfile());
  EXPECT_EQ(hm.keyboard.pending(), 1u);
  // Three gauges of 40 steps, no wait before the Good gauge.
  EXPECT_LT(hm.clock.now(), 0.5 * 160 + 0.01);
}

TEST(Gauge, MonochromeColoursWhateverThePaletteHolds) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis, "3", "0");
  runGauge(hm, suite, 16, analysisGaugeProfile());
  EXPECT_EQ(hm.screen.attrAt(7, 35), 0x70);  // bar 0 on 7
  EXPECT_EQ(hm.screen.attrAt(7, 74), 0x70);  // the Bad needle, stopped by the Poor gauge
  EXPECT_EQ(hm.screen.attrAt(6, 74), 0xFF);  // needle 31 on 7
}

TEST(Gauge, SchemeColoursOfTheBars) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis, "2", "0");
  runGauge(hm, suite, 0, analysisGaugeProfile());
  EXPECT_EQ(hm.screen.attrAt(7, 40), 0x01);  // slot 8 in scheme B: blue on black
  EXPECT_EQ(hm.screen.attrAt(5, 40), 0x06);  // slot 15: brown
  EXPECT_EQ(hm.screen.attrAt(3, 40), 0x02);  // slot 13: green
}

}  // namespace
}  // namespace kov
