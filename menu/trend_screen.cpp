#include "menu/trend_screen.h"

#include <algorithm>
#include <array>
#include <optional>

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
// The chart covers columns 12 to 75, inside the frame's borders at columns 2 and 79.
constexpr std::size_t kChartWidth = 64;
// The axis falls on row 16, the dates on 17 and the figures on 18. Blood pressure needs row 19
// too, the last one above the frame's bottom.
constexpr int kAxisRow = kChartRow + static_cast<int>(kChartHeight);
constexpr int kDatesRow = kAxisRow + 1;
constexpr int kFiguresRow = kDatesRow + 1;
constexpr int kFrameBottom = 20;

// All readings, then the last 60, 30 and 10: ↑↓ go through them.
constexpr std::array<std::size_t, 4> kRanges{0, 60, 30, 10};

constexpr char kAxisTick = '\xC2';  // ┬ over a date
constexpr char kAxisGap = '\xF7';   // ≈ where the readings have a gap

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

// Both are indexes: `sign` is cast to TrendSign and also looks up kSignWords, so the two must keep
// the same order; `range` looks up kRanges. The zeros start the view at weight over all readings.
struct TrendChoice {
  std::size_t sign = 0;
  std::size_t range = 0;
};

// The ranges that show different readings of `count`: all, then each
// last N that leaves some out.
std::vector<std::size_t> rangesFor(std::size_t count) {
  std::vector<std::size_t> ranges{0};
  for (std::size_t k = 1; k < kRanges.size(); ++k) {
    if (kRanges[k] < count) ranges.push_back(k);
  }
  return ranges;
}

// The range next to `range` (+1 fewer readings, -1 more) among those that
// show something else, round from the last to all.
std::size_t nextRange(std::size_t range, std::size_t count, int step) {
  const std::vector<std::size_t> ranges = rangesFor(count);
  // A range as many as the readings or more is all of them.
  std::size_t at = 0;
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    if (ranges[k] == range) at = k;
  }
  const std::size_t n = ranges.size();
  return ranges[step > 0 ? (at + 1) % n : (at + n - 1) % n];
}

// "1 reading", "12 readings".
std::string readingsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " reading" : " readings");
}

// "182" in a width of 7 gets four blanks before it. Longer text loses its right end, so it can't
// run over the axis.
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

void drawFrame(MenuState& state, const std::string& period) {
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
  if (period.empty()) {
    screen.writeAt(kFrameRow, kFrameCol + 33, " Trends ");
    return;
  }
  std::string title = " Trends: " + period + " ";
  if (title.size() > 74) title = fitted(title, 74);
  screen.writeBytesAt(kFrameRow, kFrameCol + 1 + static_cast<int>(76 - title.size()) / 2, title);
}

// The value at which a category of the sign starts, and its colour.
struct LimitMark {
  double from;
  HistoryRole role;
};

// Each category limit of the sign (for blood pressure of both pressures)
// within the scale; one a row, the first met.
std::vector<LimitMark> limitMarks(const TrendSign& sign, const TrendScale& scale) {
  std::vector<LimitMark> marks;
  std::vector<std::size_t> rows;
  std::vector<history::Sign> signs{sign.high};
  if (sign.low) signs.push_back(*sign.low);
  for (const history::Sign each : signs) {
    for (const history::CategoryLimit& limit : history::describe(each).categories) {
      if (limit.from <= scale.bottom || limit.from > scale.top) continue;
      const std::size_t row = rowOf(limit.from, scale, kChartHeight);
      if (std::find(rows.begin(), rows.end(), row) != rows.end()) continue;
      rows.push_back(row);
      marks.push_back({limit.from, roleOf(limit.category)});
    }
  }
  return marks;
}

// The limits at the scale: the value in the category's bar colour, with a
// tick ├ into the chart. A limit takes the place of the scale's own label
// in its row, so that a value beside ├ is always a limit and one beside ┤
// always the scale's.
void drawLimits(MenuState& state, const TrendSign& sign, const TrendScale& scale) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  for (const LimitMark& mark : limitMarks(sign, scale)) {
    const int row = kChartRow + static_cast<int>(rowOf(mark.from, scale, kChartHeight));
    setColour(suite, trendBarColour(suite, mark.role));
    screen.writeBytesAt(row, kScaleCol, rightAligned(figureText(mark.from), kScaleWidth));
    screen.writeAt(row, kAxisCol, "├");
  }
}

void drawScale(MenuState& state, const TrendScale& scale) {
  Screen& screen = state.suite.screen();
  // Row 9, the sixth of the twelve chart rows.
  const int middle = kChartRow + static_cast<int>(kChartHeight) / 2 - 1;
  for (int k = 0; k < static_cast<int>(kChartHeight); ++k) {
    const int row = kChartRow + k;
    std::string label;
    if (k == 0) label = figureText(scale.top);
    // The value at the lower half of the middle row, where its bars step.
    if (row == middle) {
      // The inverse of the chart's level calculation: row 9 has level 12 of 23, so a scale of 160
      // to 170 is labelled 165.2 there.
      const double level = 2.0 * static_cast<double>(kAxisRow - 1 - row) / (2.0 * kChartHeight - 1);
      label = figureText(scale.bottom + level * (scale.top - scale.bottom));
    }
    if (k == static_cast<int>(kChartHeight) - 1) label = figureText(scale.bottom);
    screen.writeBytesAt(row, kScaleCol, rightAligned(label, kScaleWidth));
    // Rows with a label get a tick on the axis, the rest a plain line.
    screen.writeAt(row, kAxisCol, label.empty() ? "│" : "┤");
  }
  screen.writeAt(kAxisRow, kAxisCol, "└");
  for (std::size_t k = 0; k < kChartWidth; ++k) screen.write("─");
}

// The dates under the chart, each with a tick on the axis over it, and
// the gaps in the readings marked on the axis.
void drawTimeAxis(MenuState& state, const std::vector<TrendPoint>& points, const TrendLayout& layout) {
  Screen& screen = state.suite.screen();
  for (const DateLabel& label : dateLabels(points, layout, kChartWidth)) {
    screen.writeBytesAt(kDatesRow, kChartCol + static_cast<int>(label.x), label.text);
    screen.writeBytesAt(kAxisRow, kChartCol + static_cast<int>(layout.bars[label.bar].x),
                        std::string(1, kAxisTick));
  }
  for (const std::size_t column : layout.gapColumns)
    screen.writeBytesAt(kAxisRow, kChartCol + static_cast<int>(column), std::string(1, kAxisGap));
}

// Each bar in the chart's colour, or for blood pressure in its category's.
void drawBars(MenuState& state, const std::vector<TrendPoint>& points, const TrendLayout& layout,
              const TrendScale& scale, bool byCategory) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  for (const TrendBar& bar : layout.bars) {
    const TrendPoint point = barPoint(points, bar);
    const auto category = byCategory ? history::classifyBloodPressure(point.high, point.low) : std::nullopt;
    setColour(suite,
              category ? trendBarColour(suite, roleOf(*category)) : historyColour(suite, HistoryRole::Chart));
    const std::string cells = barCells(point, scale, kChartHeight);
    for (std::size_t r = 0; r < kChartHeight; ++r)
      screen.writeBytesAt(kChartRow + static_cast<int>(r), kChartCol + static_cast<int>(bar.x),
                          std::string(bar.cells, cells[r]));
  }
}

void drawFigures(MenuState& state, const TrendSign& sign, const std::vector<TrendPoint>& points) {
  Screen& screen = state.suite.screen();
  if (sign.low) {
    screen.writeBytesAt(kFiguresRow, kScaleCol,
                        figuresLine(figuresLabel(sign.high), *figuresOf(points, false)));
    screen.writeBytesAt(kFiguresRow + 1, kScaleCol,
                        figuresLine(figuresLabel(*sign.low), *figuresOf(points, true)));
  } else {
    screen.writeBytesAt(kFiguresRow, kScaleCol, figuresLine("", *figuresOf(points, false)));
  }
}

void drawTrend(MenuState& state, const std::vector<history::Reading>& oldestFirst, const TrendChoice& choice,
               const std::string& period) {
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
  drawFrame(state, period);
  setColour(suite, colours.heading);
  screen.writeAt(kTitleRow, kScaleCol, trendSignName(sign, units));
  const std::string range = lastN == 0 || all.size() <= lastN
                                ? (all.size() > 1 ? "All " : "") + readingsText(all.size())
                                : "Last " + std::to_string(lastN) + " of " + readingsText(all.size());
  screen.writeBytesAt(kTitleRow, kChartCol + static_cast<int>(kChartWidth) - static_cast<int>(range.size()),
                      range);

  setColour(suite, colours.panel);
  if (points.empty()) {
    // A period without them says so; the member may have some before it.
    const std::string none =
        "No readings with a " + trendSignWords(sign) + (period.empty() ? " yet" : " in this period");
    screen.writeBytesAt(kChartRow + 5, kChartCol, centred(none, kChartWidth));
    return;
  }
  const TrendScale scale = scaleOf(points);
  const TrendLayout layout = layoutOf(points, kChartWidth);
  drawScale(state, scale);
  drawTimeAxis(state, points, layout);
  drawFigures(state, sign, points);
  drawLimits(state, sign, scale);
  drawBars(state, points, layout, scale, sign.low.has_value());
}

// How many of `count` readings the range shows.
std::size_t shownOf(std::size_t range, std::size_t count) {
  return kRanges[range] == 0 ? count : std::min(kRanges[range], count);
}

// How many readings hold the chosen sign's numbers.
std::size_t readingsOf(const std::vector<history::Reading>& oldestFirst, const TrendChoice& choice) {
  return trendPoints(oldestFirst, trendSigns()[choice.sign], 0).size();
}

}  // namespace

void runTrends(MenuState& state, const std::vector<history::Reading>& oldestFirst,
               const std::string& period) {
  const std::size_t signCount = trendSigns().size();
  TrendChoice choice;
  drawTrend(state, oldestFirst, choice, period);
  // The notice that a range key had nothing else to show, until the next key.
  bool saidAll = false;
  for (;;) {
    const auto action = actionOf<TrendAction>(kTrendKeys, readKey(state.suite));
    if (saidAll) clearNotice(state);
    saidAll = false;
    if (!action) continue;
    const TrendChoice before = choice;
    const std::size_t count = readingsOf(oldestFirst, choice);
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
        choice.range = nextRange(choice.range, count, 1);
        break;
      case TrendAction::MoreReadings:
        choice.range = nextRange(choice.range, count, -1);
        break;
    }
    if (count > 0 && choice.sign == before.sign &&
        shownOf(choice.range, count) == shownOf(before.range, count)) {
      // Ten readings or fewer: all of them is all there is to show.
      showNotice(state, count == 1 ? std::string("The only reading is shown")
                                   : "All " + readingsText(count) + " are shown: there are no more than " +
                                         std::to_string(kRanges.back()));
      saidAll = true;
    }
    if (choice.sign != before.sign || choice.range != before.range)
      drawTrend(state, oldestFirst, choice, period);
  }
}

}  // namespace kov
