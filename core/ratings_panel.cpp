/*
 * Draws the ratings panel with its five bars and later marks one band as the member's rating.
 * bandOfWord turns a rating word into a band, and bandRow gives the row that both the bar and the
 * rating line use. The panel has to be drawn before showRatingLine, which writes over it.
 */
#include "core/ratings_panel.h"

#include <array>
#include <string>

namespace kov {
namespace {

constexpr int kPanelTop = 2;

constexpr std::array<PanelLine, 7> kRatingsPanel = {{
    {'a', "╔══════════════════════════════════ RATINGS ═══════════════════════════════════╗"},
    {'b', "║                   Excellent   1 **************************************** 100 ║"},
    {'b', "║                   Good        1 **************************************** 100 ║"},
    {'b', "║                   Fair        1 **************************************** 100 ║"},
    {'b', "║                   Poor      100 **************************************** 1   ║"},
    {'b', "║                   Bad       100 **************************************** 1   ║"},
    {'a', "╚══════════════════════════════════════════════════════════════════════════════╝"},
}};

// A single raw byte, not UTF-8 text like the panel strings, which is why the bars go through
// writeBytesAt.
constexpr char kHalfBlock = static_cast<char>(223);

}  // namespace

void drawRatingsPanel(Suite& suite) {
  Screen& screen = suite.screen();
  drawPanel(suite, kPanelTop, 1, kRatingsPanel,
            {colourOf(suite, kRatingsColours.frame), colourOf(suite, kRatingsColours.bandRow)});
  for (const RatingBand band :
       {RatingBand::Excellent, RatingBand::Good, RatingBand::Fair, RatingBand::Poor, RatingBand::Bad}) {
    const int row = bandRow(band);
    // A band row is drawn in one colour from edge to edge, so its two side lines are written again
    // in the frame's colour.
    setColour(suite, kRatingsColours.frame);
    screen.writeAt(row, 1, "║");
    screen.writeAt(row, 80, "║");
    setColour(suite, kRatingsColours.bar(band));
    screen.writeBytesAt(row, 35, std::string(40, kHalfBlock));
  }
}

// The match is exact: "bad" without its trailing blank, or "Poor" with a capital, comes out as
// Excellent.
RatingBand bandOfWord(std::string_view ratingWord) {
  if (ratingWord == "bad ") return RatingBand::Bad;
  if (ratingWord == "poor") return RatingBand::Poor;
  if (ratingWord == "fair") return RatingBand::Fair;
  if (ratingWord == "good") return RatingBand::Good;
  return RatingBand::Excellent;
}

std::string_view bandName(RatingBand band) {
  switch (band) {
    case RatingBand::Excellent:
      return "Excellent";
    case RatingBand::Good:
      return "Good";
    case RatingBand::Fair:
      return "Fair";
    case RatingBand::Poor:
      return "Poor";
    case RatingBand::Bad:
      return "Bad";
  }
  // Reached only by a value that is none of the enumerators.
  return "Excellent";
}

void showRatingLine(Suite& suite, RatingBand band) {
  Screen& screen = suite.screen();
  setColour(suite, kRatingsColours.rating);
  screen.writeAt(bandRow(band), 3, "Your Rating ───►");
  setColour(suite, kRatingsColours.ratingName);
  // Column 21 is where the panel already shows the name, so it is recoloured in place.
  screen.writeAt(bandRow(band), 21, bandName(band));
}

}  // namespace kov
