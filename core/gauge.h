#pragma once
// The rating gauge: the RATINGS panel's five bars animated from Bad upward,
// each growing cell by cell with clicks and random hesitations, stopping at
// the member's band. Both analysis programs run it, each with its profile.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/suite.h"

namespace kov {

// In display order: Excellent on row 3 down to Bad on row 7.
enum class RatingBand { Excellent, Good, Fair, Poor, Bad };

std::string_view bandWord(RatingBand band);  // "exc ", "good", "fair", "poor", "bad "
int bandRow(RatingBand band);                // 3 to 7
int bandColourSlot(RatingBand band);         // the bar's palette slot

struct GaugeProfile {
  // The sequence stops at a band when the score is above its threshold.
  int stopAtBadAbove;
  int stopAtPoorAbove;
  int stopAtFairAbove;
  int stopAtGoodAbove;
  int badLevelZeroAbove;  // the Bad gauge starts at level 0 above this score
  int rowsPerTable;
  int levelStep;  // the bar grows by `cellsPerStep` for each step of level
  int cellsPerStep;
  bool excellentFullOnlyAtZero;  // the Excellent gauge starts at 100 only for score 0
};

const GaugeProfile& estimateGaugeProfile();
const GaugeProfile& analysisGaugeProfile();

struct GaugeRow {
  int score;
  int level;
};

// One table per band, indexed by RatingBand.
struct GaugeTables {
  std::array<std::vector<GaugeRow>, 5> rows;
  const std::vector<GaugeRow>& of(RatingBand band) const { return rows[static_cast<std::size_t>(band)]; }
};

GaugeTables buildGaugeTables(const GaugeProfile& profile);

struct GaugeResult {
  RatingBand band = RatingBand::Bad;
  std::string bandWord = "    ";
  int level = 0;  // 0 to 100: the share of the bar the member's gauge filled
};

// The band of a score under the profile's thresholds.
RatingBand bandOfScore(int score, const GaugeProfile& profile);
// The level a band's gauge shows for a score.
int gaugeLevel(RatingBand band, int score, const GaugeProfile& profile, const GaugeTables& tables);
// Cells of the 40-cell bar for a level (a level of 0 still draws one cell).
int barLength(int level, const GaugeProfile& profile);
// Where the needle stands: 34 + the bar length.
int needleColumn(int level, const GaugeProfile& profile);
// The column of the printed reports' rating mark: the needle column for a
// level the profile's gauge can show (0, or a whole number of its level
// steps up to 100), 35 for any other.
int reportMarkColumn(int level, const GaugeProfile& profile);

// Runs the sequence on the RATINGS panel already on the screen, then calls
// `resultsDisplay` once with the member's band and returns when it returns.
GaugeResult runGaugeSequence(Suite& suite, int score, const GaugeProfile& profile, const GaugeTables& tables,
                             const std::function<void(const GaugeResult&)>& resultsDisplay);

}  // namespace kov
