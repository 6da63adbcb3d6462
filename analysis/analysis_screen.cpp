#include "analysis/analysis_screen.h"

#include <array>
#include <span>

#include "core/gauge.h"
#include "core/screen_kit.h"

namespace kov::analysis {
namespace {

constexpr std::string_view kEmptySignRow =
    "║                │       │           │        │                                ║";

// Rows 2 to 24.
constexpr std::array<PanelLine, 23> kScreenPanel = {{
    {'a', "╔══════════════════════════════════ RATINGS ═══════════════════════════════════╗"},
    {'b', "║                   Excellent   1 **************************************** 100 ║"},
    {'b', "║                   Good        1 **************************************** 100 ║"},
    {'b', "║                   Fair        1 **************************************** 100 ║"},
    {'b', "║                   Poor      100 **************************************** 1   ║"},
    {'b', "║                   Bad       100 **************************************** 1   ║"},
    {'a', "╚══════════════════════════════════════════════════════════════════════════════╝"},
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

constexpr int kPanelTop = 2;
// The table lines of rows 13 to 22, as the print set-up dialog leaves them to repaint.

// Where a sign's four cells are written.
struct SignCells {
  int row, is, shouldBe, excess, need;
};
constexpr SignCells cellsOf(Sign sign) {
  return {13 + 2 * static_cast<int>(sign), 20, 29, 40, 49};
}

constexpr std::uint8_t kHalfBlock = 223;

PanelColours screenColours(const Suite& suite) {
  return {slots(suite, 10, 22), slots(suite, 6, 22), slots(suite, 9, 22), slots(suite, 6, 19), std::nullopt};
}

void drawTitleBar(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlots(suite, 1, 20);
  screen.writeAt(1, 1, std::string(80, ' '));
  screen.writeAt(1, 14, "Fitness Analysis  - ");
  screen.writeAt(1, 35, suite.titleLabel());
  screen.writeBytes(suite.memberEntry.name);
}

// Row of a gauge with its empty bar over the asterisks of the text.
void drawEmptyBar(Suite& suite, RatingBand band) {
  Screen& screen = suite.screen();
  const int row = bandRow(band);
  setSlots(suite, 10, 22);
  screen.writeAt(row, 1, "║");
  screen.writeAt(row, 80, "║");
  setSlots(suite, bandColourSlot(band), 22);
  screen.locate(row, 35);
  for (int cell = 0; cell < 40; ++cell) screen.writeByte(kHalfBlock);
}

void writeKeyHelpLine(Suite& suite) {
  Screen& screen = suite.screen();
  setSlots(suite, 1, 20);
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
  setSlots(suite, 9, 19);
  screen.writeAt(cells.row, cells.is, numberForm(reading.value));
  setSlots(suite, 6, 19);
  screen.writeAt(cells.row, cells.shouldBe + 1, "<");
  screen.write(numberForm(reading.limit + 1));
  setSlots(suite, 9, 19);
  screen.writeAt(cells.row, cells.excess, numberForm(reading.excess));
  const SignAdvice advice = adviceFor(sign, reading.excess);
  if (advice.text == "Okay") {
    setSlots(suite, 6, 19);
    screen.writeAt(cells.row, cells.need, advice.text);
    return;
  }
  screen.writeAt(cells.row, cells.need, advice.text);
  if (advice.considerDrugs) screen.writeAt(cells.row + 1, cells.need, "    Consider prescribed drugs");
}

struct RatingName {
  RatingBand band;
  std::string_view name;
};

RatingName ratingOf(std::string_view word) {
  if (word == "bad ") return {RatingBand::Bad, "Bad"};
  if (word == "poor") return {RatingBand::Poor, "Poor"};
  if (word == "fair") return {RatingBand::Fair, "Fair"};
  if (word == "good") return {RatingBand::Good, "Good"};
  return {RatingBand::Excellent, "Excellent"};
}

}  // namespace

void drawAnalysisScreen(Suite& suite) {
  Screen& screen = suite.screen();
  drawTitleBar(suite);
  setSlots(suite, 1, 20);
  screen.writeAt(25, 1, std::string(80, ' '));
  const PanelColours colours = screenColours(suite);
  for (std::size_t k = 0; k < kScreenPanel.size(); ++k) {
    const int row = kPanelTop + static_cast<int>(k);
    drawPanel(suite, row, 1, std::span(kScreenPanel).subspan(k, 1), colours);
    if (row >= 3 && row <= 7) drawEmptyBar(suite, static_cast<RatingBand>(row - 3));
    if (row == 10) {
      setSlots(suite, 9, 19);
      screen.writeAt(10, 37, "Signs");
    }
  }
}

void showWaitMessage(Suite& suite) {
  Screen& screen = suite.screen();
  setSlots(suite, 9, 22);
  screen.writeAt(9, 29, "Please Wait: ");
  setSlots(suite, 12, 22);
  screen.writeAt(9, 42, "Analyzing");
}

void showResults(Suite& suite, const AnalysisRun& run) {
  Screen& screen = suite.screen();
  setSlots(suite, 9, 22);
  screen.writeAt(9, 1, std::string(80, ' '));
  for (int k = 0; k < 18; ++k) playTone(suite, 1200, 1);
  timedWait(suite, 1);

  const RatingName rating = ratingOf(run.bandWord);
  setSlots(suite, 9, 22);
  screen.writeAt(bandRow(rating.band), 3, "Your Rating ───►");
  setSlots(suite, 12, 22);
  screen.writeAt(bandRow(rating.band), 21, rating.name);
  playTone(suite, 1200, 1);
  timedWait(suite, 2);

  for (const Sign sign : kSigns) {
    fillSign(suite, run, sign);
    playTone(suite, 500, 1, 0.9);
  }
  playTone(suite, 500, 1);
  timedWait(suite, 1);

  setSlots(suite, 9, 22);
  screen.writeAt(9, 29, "  Analysis is Complete");
  playTone(suite, 500, 1);

  writeKeyHelpLine(suite);
  screen.showCursor(false);
  screen.writeAt(1, 71, "F2-Print");
}

}  // namespace kov::analysis
