#include "core/gauge.h"

#include <random>

#include "core/ratings_panel.h"
#include "core/screen_kit.h"

namespace kov {
namespace {

constexpr std::uint8_t kHalfBlock = 223;
constexpr int kBarColumn = 35;

// What each band's gauge does at random while its bar grows.
struct BandSteps {
  int k;                       // numbers drawn from 1 to k
  std::array<int, 2> quick;    // quick-step numbers (0: none)
  std::array<int, 2> stutter;  // stutter numbers (0: none)
  double waitBefore;           // seconds before the bar, ended by a key
};

const BandSteps& stepsOf(RatingBand band) {
  static constexpr std::array<BandSteps, 5> kSteps = {{
      {15, {7, 0}, {2, 0}, 2.0},   // Excellent
      {10, {9, 10}, {3, 0}, 1.0},  // Good
      {20, {20, 0}, {1, 2}, 0.0},  // Fair
      {10, {4, 0}, {1, 2}, 0.0},   // Poor
      {20, {10, 0}, {5, 0}, 0.0},  // Bad
  }};
  return kSteps[static_cast<std::size_t>(band)];
}

bool isOneOf(int number, const std::array<int, 2>& numbers) {
  return number != 0 && (number == numbers[0] || number == numbers[1]);
}

int thresholdOf(RatingBand band, const GaugeProfile& profile) {
  switch (band) {
    case RatingBand::Bad:
      return profile.stopAtBadAbove;
    case RatingBand::Poor:
      return profile.stopAtPoorAbove;
    case RatingBand::Fair:
      return profile.stopAtFairAbove;
    case RatingBand::Good:
      return profile.stopAtGoodAbove;
    case RatingBand::Excellent:
      return -1;  // always stops
  }
  return -1;
}

// The score must be strictly above the threshold: with the estimate's Poor threshold of 30, a
// score of 31 stops at Poor and 30 goes on to Fair.
bool stopsAt(RatingBand band, int score, const GaugeProfile& profile) {
  return band == RatingBand::Excellent || score > thresholdOf(band, profile);
}

// Colours of the gauge; the monochrome screen ("3") has fixed ones.
struct GaugeColours {
  ColourPair head, quick, needle;
  ColourPair barOf(const Suite& suite, RatingBand band) const {
    return suite.fixedMonochrome() ? ColourPair{0, 7} : colourOf(suite, kRatingsColours.bar(band));
  }
};

GaugeColours coloursFor(const Suite& suite, RatingBand band) {
  if (suite.fixedMonochrome()) {
    return {{15, 7}, band == RatingBand::Excellent ? ColourPair{0, 7} : ColourPair{31, 7}, {31, 7}};
  }
  const ColourPair marked = colourOf(suite, kRatingsColours.ratingName);
  return {colourOf(suite, kRatingsColours.rating), marked, marked};
}

// Rewrites the cell left of the cursor, which stays where it is.
void rewriteLeftOfCursor(Suite& suite, ColourPair colour) {
  Screen& screen = suite.screen();
  const int row = screen.row();
  const int col = screen.col();
  setColour(suite, colour);
  screen.locate(row, col - 1);
  screen.writeByte(kHalfBlock);
}

RatingBand previousBand(RatingBand band) {
  return static_cast<RatingBand>(static_cast<int>(band) + 1);
}

void runOneGauge(Suite& suite, RatingBand band, int level, const GaugeProfile& profile,
                 std::mt19937& random) {
  const BandSteps& steps = stepsOf(band);
  const GaugeColours colours = coloursFor(suite, band);
  if (steps.waitBefore > 0) timedWait(suite, steps.waitBefore);
  // The previous gauge left the cursor right of its needle: stop its blinking.
  if (band != RatingBand::Bad) rewriteLeftOfCursor(suite, colours.barOf(suite, previousBand(band)));

  Screen& screen = suite.screen();
  screen.locate(bandRow(band), kBarColumn);
  std::uniform_int_distribution<int> draw(1, steps.k);
  const int cells = barLength(level, profile);
  for (int cell = 0; cell < cells; ++cell) {
    setColour(suite, colours.head);
    screen.writeByte(kHalfBlock);
    const int number = draw(random);
    if (isOneOf(number, steps.quick)) {
      playTone(suite, 1500, 1);
      rewriteLeftOfCursor(suite, colours.quick);
      if (band == RatingBand::Excellent) timedWait(suite, 1.0);
    } else if (isOneOf(number, steps.stutter)) {
      for (int n = 5; n >= 1; --n) playTone(suite, 700, 1, n * 0.1);
    } else {
      playTone(suite, 1500, 1, 0.9);
    }
    rewriteLeftOfCursor(suite, colours.barOf(suite, band));
  }
  rewriteLeftOfCursor(suite, colours.needle);
}

}  // namespace

std::string_view bandWord(RatingBand band) {
  static constexpr std::array<std::string_view, 5> kWords = {"exc ", "good", "fair", "poor", "bad "};
  return kWords[static_cast<std::size_t>(band)];
}

int bandRow(RatingBand band) {
  return 3 + static_cast<int>(band);
}

int bandColourSlot(RatingBand band) {
  static constexpr std::array<int, 5> kSlots = {13, 13, 15, 8, 8};
  return kSlots[static_cast<std::size_t>(band)];
}

const GaugeProfile& estimateGaugeProfile() {
  static constexpr GaugeProfile kProfile{40, 30, 20, 10, 50, 10, 10, 4, false};
  return kProfile;
}

const GaugeProfile& analysisGaugeProfile() {
  static constexpr GaugeProfile kProfile{20, 15, 10, 5, 25, 5, 20, 8, true};
  return kProfile;
}

GaugeTables buildGaugeTables(const GaugeProfile& profile) {
  GaugeTables tables;
  const int rows = profile.rowsPerTable;
  // The estimate's tables step by 10 from 100; the analysis steps by 20, and
  // its Excellent table runs from 80 down to 0.
  for (const RatingBand band :
       {RatingBand::Excellent, RatingBand::Good, RatingBand::Fair, RatingBand::Poor, RatingBand::Bad}) {
    const int firstScore = 1 + rows * static_cast<int>(band);
    const int levelStep = 100 / rows;
    const int topLevel =
        (band == RatingBand::Excellent && profile.excellentFullOnlyAtZero) ? 100 - levelStep : 100;
    auto& table = tables.rows[static_cast<std::size_t>(band)];
    for (int k = 0; k < rows; ++k) table.push_back({firstScore + k, topLevel - k * levelStep});
  }
  return tables;
}

RatingBand bandOfScore(int score, const GaugeProfile& profile) {
  // The first threshold passed decides, so a profile's thresholds must fall from Bad to Good.
  for (const RatingBand band : {RatingBand::Bad, RatingBand::Poor, RatingBand::Fair, RatingBand::Good}) {
    if (stopsAt(band, score, profile)) return band;
  }
  return RatingBand::Excellent;
}

// A band the score only passes through has no row for it and keeps the full 100. A matching row
// overrides the two zero rules: an analysis score of 3 gives Excellent level 40, not 0.
int gaugeLevel(RatingBand band, int score, const GaugeProfile& profile, const GaugeTables& tables) {
  int level = 100;
  if (band == RatingBand::Bad && score > profile.badLevelZeroAbove) level = 0;
  if (band == RatingBand::Excellent && profile.excellentFullOnlyAtZero && score != 0) level = 0;
  for (const GaugeRow& row : tables.of(band)) {
    if (row.score == score) return row.level;
  }
  return level;
}

// Rounds the level up to a whole step: with steps of 20 at 8 cells each, levels 70 and 80 both
// stop at mark 80 and give 32 cells.
int barLength(int level, const GaugeProfile& profile) {
  if (level == 0) return 1;
  int cells = 0;
  for (int mark = profile.levelStep; mark <= 100; mark += profile.levelStep) {
    cells += profile.cellsPerStep;
    if (mark >= level) break;
  }
  return cells;
}

int needleColumn(int level, const GaugeProfile& profile) {
  return 34 + barLength(level, profile);
}

int reportMarkColumn(int level, const GaugeProfile& profile) {
  if (level < 0 || level > 100 || level % profile.levelStep != 0) return 35;
  return needleColumn(level, profile);
}

GaugeResult runGaugeSequence(Suite& suite, int score, const GaugeProfile& profile, const GaugeTables& tables,
                             const std::function<void(const GaugeResult&)>& resultsDisplay) {
  std::mt19937 random(suite.machine.clock.timeOfDaySeed());
  GaugeResult result;
  for (const RatingBand band :
       {RatingBand::Bad, RatingBand::Poor, RatingBand::Fair, RatingBand::Good, RatingBand::Excellent}) {
    // Overwritten for each band, so the stopping band's level is the one returned. An analysis
    // score of 12 fills Bad and Poor, then stops at Fair with level 80.
    result.level = gaugeLevel(band, score, profile, tables);
    runOneGauge(suite, band, result.level, profile, random);
    if (stopsAt(band, score, profile)) {
      result.band = band;
      result.bandWord = std::string(bandWord(band));
      resultsDisplay(result);
      return result;
    }
  }
  return result;  // not reached: the Excellent gauge always stops
}

}  // namespace kov
