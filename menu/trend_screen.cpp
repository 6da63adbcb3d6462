#include "menu/trend_screen.h"

#include <array>

#include "history/signs.h"
#include "menu/history_colours.h"
#include "menu/key_table.h"
#include "menu/menu_screen.h"
#include "menu/trend_chart.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kFrameRow = 2;
constexpr int kFrameCol = 2;
constexpr int kTitleRow = 3;
constexpr int kChartRow = 4;
constexpr std::size_t kChartHeight = 12;
constexpr int kScaleCol = 4;
constexpr std::size_t kScaleWidth = 7;
constexpr int kAxisCol = 11;
constexpr int kChartCol = 12;
constexpr std::size_t kChartWidth = 64;
constexpr int kAxisRow = kChartRow + static_cast<int>(kChartHeight);
constexpr int kDatesRow = kAxisRow + 1;
constexpr int kFiguresRow = kDatesRow + 1;
constexpr int kFrameBottom = 20;

// All readings, then the last 60, 30 and 10: ↑↓ go through them.
constexpr std::array<std::size_t, 4> kRanges{0, 60, 30, 10};

enum class TrendAction { Leave, NextSign, PreviousSign, FewerReadings, MoreReadings };
constexpr KeyRow<TrendAction> kTrendKeys[] = {
    {plainKey(keys::kEsc), TrendAction::Leave, "Esc-Table", 2},
    {extendedKey(keys::kRight), TrendAction::NextSign, "←→-Sign", 17},
    {extendedKey(keys::kLeft), TrendAction::PreviousSign, ""},
    {extendedKey(keys::kDown), TrendAction::FewerReadings, "↑↓-Readings: all, last 60, 30 or 10", 30},
    {extendedKey(keys::kUp), TrendAction::MoreReadings, ""},
};

// The figures of a pair of signs are each named in front, in this width.
constexpr std::size_t kFiguresLabelWidth = 12;

struct TrendChoice {
  std::size_t sign = 0;
  std::size_t range = 0;
};

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

std::string figuresLine(std::string_view label, const history::Figures& f) {
  return std::string(label) + "Lowest " + figureText(f.lowest) + "  Highest " + figureText(f.highest) +
         "  Average " + figureText(f.average) + "  Change since first " + figureText(f.change, true);
}

std::string figuresLabel(history::Sign sign) {
  return fitted(std::string(history::describe(sign).name), kFiguresLabelWidth);
}

void drawFrame(MenuState& state) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  setColour(suite, colours.panel);
  const std::string inner(76, ' ');
  screen.writeAt(kFrameRow, kFrameCol, "╔");
  for (std::size_t k = 0; k < 76; ++k) screen.write("═");
  screen.write("╗");
  for (int row = kFrameRow + 1; row < kFrameBottom; ++row) {
    screen.writeAt(row, kFrameCol, "║");
    screen.writeBytes(inner);
    screen.write("║");
  }
  screen.writeAt(kFrameBottom, kFrameCol, "╚");
  for (std::size_t k = 0; k < 76; ++k) screen.write("═");
  screen.write("╝");
  setColour(suite, colours.heading);
  screen.writeAt(kFrameRow, kFrameCol + 33, " Trends ");
}

void drawScale(MenuState& state, const TrendScale& scale) {
  Screen& screen = state.suite.screen();
  const int middle = kChartRow + static_cast<int>(kChartHeight) / 2 - 1;
  for (int k = 0; k < static_cast<int>(kChartHeight); ++k) {
    const int row = kChartRow + k;
    std::string label;
    if (k == 0) label = figureText(scale.top);
    // The value at the lower half of the middle row, where its bars step.
    if (row == middle) {
      const double level = 2.0 * static_cast<double>(kAxisRow - 1 - row) / (2.0 * kChartHeight - 1);
      label = figureText(scale.bottom + level * (scale.top - scale.bottom));
    }
    if (k == static_cast<int>(kChartHeight) - 1) label = figureText(scale.bottom);
    screen.writeBytesAt(row, kScaleCol, rightAligned(label, kScaleWidth));
    screen.writeAt(row, kAxisCol, label.empty() ? "│" : "┤");
  }
  screen.writeAt(kAxisRow, kAxisCol, "└");
  for (std::size_t k = 0; k < kChartWidth; ++k) screen.write("─");
}

void drawTrend(MenuState& state, const std::vector<history::Reading>& oldestFirst,
               const TrendChoice& choice) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  const TrendSign sign = trendSigns()[choice.sign];
  const std::size_t lastN = kRanges[choice.range];
  const history::DisplayUnits& units = state.suiteSettings.units;
  const std::vector<TrendPoint> all = trendPoints(oldestFirst, sign, 0, units);
  const std::vector<TrendPoint> points = trendPoints(oldestFirst, sign, lastN, units);

  drawMenuScreen(state, "History");
  drawKeyHelp(suite, keyHelpLine<TrendAction>(kTrendKeys));
  drawFrame(state);
  setColour(suite, colours.heading);
  screen.writeAt(kTitleRow, kScaleCol, trendSignName(sign, units));
  const std::string range =
      lastN == 0 || all.size() <= lastN
          ? "All " + std::to_string(all.size()) + " readings"
          : "Last " + std::to_string(lastN) + " of " + std::to_string(all.size()) + " readings";
  screen.writeBytesAt(kTitleRow, kChartCol + static_cast<int>(kChartWidth) - static_cast<int>(range.size()),
                      range);

  setColour(suite, colours.panel);
  if (points.empty()) {
    const std::string none = "No readings with a " + trendSignWords(sign) + " yet";
    screen.writeBytesAt(kChartRow + 5, kChartCol, centred(none, kChartWidth));
    return;
  }
  const TrendScale scale = scaleOf(points);
  drawScale(state, scale);
  screen.writeBytesAt(kDatesRow, kChartCol, points.front().date);
  screen.writeBytesAt(kDatesRow, kChartCol + static_cast<int>(kChartWidth - points.back().date.size()),
                      points.back().date);
  if (sign.low) {
    screen.writeBytesAt(kFiguresRow, kScaleCol,
                        figuresLine(figuresLabel(sign.high), *figuresOf(points, false)));
    screen.writeBytesAt(kFiguresRow + 1, kScaleCol,
                        figuresLine(figuresLabel(*sign.low), *figuresOf(points, true)));
  } else {
    screen.writeBytesAt(kFiguresRow, kScaleCol, figuresLine("", *figuresOf(points, false)));
  }
  setColour(suite, historyColour(suite, HistoryRole::Chart));
  const auto rows = chartRows(points, scale, kChartWidth, kChartHeight);
  for (std::size_t k = 0; k < rows.size(); ++k)
    screen.writeBytesAt(kChartRow + static_cast<int>(k), kChartCol, rows[k]);
}

}  // namespace

void runTrends(MenuState& state, const std::vector<history::Reading>& oldestFirst) {
  const std::size_t signCount = trendSigns().size();
  TrendChoice choice;
  drawTrend(state, oldestFirst, choice);
  for (;;) {
    const auto action = actionOf<TrendAction>(kTrendKeys, readKey(state.suite));
    if (!action) continue;
    const TrendChoice before = choice;
    switch (*action) {
      case TrendAction::Leave:
        return;
      case TrendAction::NextSign:
        choice.sign = (choice.sign + 1) % signCount;
        break;
      case TrendAction::PreviousSign:
        choice.sign = (choice.sign + signCount - 1) % signCount;
        break;
      case TrendAction::FewerReadings:
        choice.range = (choice.range + 1) % kRanges.size();
        break;
      case TrendAction::MoreReadings:
        choice.range = (choice.range + kRanges.size() - 1) % kRanges.size();
        break;
    }
    if (choice.sign != before.sign || choice.range != before.range) drawTrend(state, oldestFirst, choice);
  }
}

}  // namespace kov
