#include "menu/averages_view.h"

#include <algorithm>
#include <cstdio>

#include "core/list_cursor.h"
#include "history/calendar_day.h"
#include "history/reading_statistics.h"
#include "menu/history_colours.h"
#include "menu/history_detail.h"
#include "menu/key_table.h"
#include "menu/menu_screen.h"
#include "platform/keys.h"

namespace kov {
namespace {

using history::AverageSpan;
using history::Sign;
using history::SpanAverages;

constexpr auto kVisibleLines = static_cast<std::size_t>(kListLines);

enum class AveragesAction { Leave, Scroll, Weeks, Months };
constexpr KeyRow<AveragesAction> kKeys[] = {
    {plainKey(keys::kEsc), AveragesAction::Leave, "Esc-Back", 2},
    {kListKeys, AveragesAction::Scroll, "↑↓-Scroll", 14},
    {letterKey('W'), AveragesAction::Weeks, "W-Weekly", 28},
    {letterKey('M'), AveragesAction::Months, "M-Monthly", 40},
};

// The columns of a line, in cells from the frame's inner edge.
constexpr std::size_t kSpanWidth = 8;  // "2026-W05", "2026-02"
constexpr std::size_t kCountAt = 9;
constexpr std::size_t kPressureAt = 15;
constexpr std::size_t kPulseAt = 27;
constexpr std::size_t kWeightAt = 33;
constexpr std::size_t kCategoryAt = 40;
constexpr std::size_t kCategoryWidth = 8;
// Room for "165.5/107.5", and a blank before each.
constexpr std::size_t kDayPartWidth = 11;
constexpr std::size_t kMorningAt = 49;
constexpr std::size_t kEveningAt = 61;

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void put(std::string& line, std::size_t at, const std::string& text) {
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

std::string heading(AverageSpan span, bool timed, const history::DisplayUnits& units) {
  std::string line(kListWidth, ' ');
  put(line, 0, span == AverageSpan::Week ? "Week" : "Month");
  put(line, kCountAt, " Read");
  put(line, kPressureAt, "    BP mmHg");
  put(line, kPulseAt, " Pulse");
  put(line, kWeightAt, rightAligned("Wt " + std::string(history::shownUnit(Sign::Weight, units)), 6));
  put(line, kCategoryAt, "Category");
  if (timed) {
    put(line, kMorningAt, rightAligned("Morning", kDayPartWidth));
    put(line, kEveningAt, rightAligned("Evening", kDayPartWidth));
  }
  return fitted(line, kListWidth);
}

std::string lineOf(const SpanAverages& row, bool timed, const history::DisplayUnits& units) {
  std::string line(kListWidth, ' ');
  put(line, 0, fitted(row.label, kSpanWidth));
  put(line, kCountAt, rightAligned(std::to_string(row.all.readings), 5));
  put(line, kPressureAt, rightAligned(pressureText(row.all), 11));
  put(line, kPulseAt, rightAligned(meanText(row.all.of(Sign::Pulse)), 6));
  put(line, kWeightAt, rightAligned(meanText(row.all.of(Sign::Weight), Sign::Weight, units), 6));
  if (timed) {
    put(line, kMorningAt, rightAligned(pressureText(row.morning), kDayPartWidth));
    put(line, kEveningAt, rightAligned(pressureText(row.evening), kDayPartWidth));
  }
  return fitted(line, kListWidth);
}

// What the line has no room for: the span's days and how many readings
// the morning and the evening hold.
std::string detailOf(const SpanAverages& row, AverageSpan span, const history::Period& period) {
  // A week or month the period cuts is averaged over its days in the period.
  const auto first = period.from() ? std::max(row.first, *period.from()) : row.first;
  const auto last = period.to() ? std::min(row.last, *period.to()) : row.last;
  std::string detail = (span == AverageSpan::Week ? "Week " : "Month ") + row.label + ": " +
                       history::isoText(first) + " to " + history::isoText(last);
  if (row.timed) {
    char hours[96];
    std::snprintf(hours, sizeof hours, "   mornings: %d, evenings: %d", row.morning.of(Sign::Systolic).count,
                  row.evening.of(Sign::Systolic).count);
    detail += hours;
  }
  return detail;
}

struct AveragesView {
  const std::vector<history::Reading>& readings;
  const history::Period& period;
  AverageSpan span = AverageSpan::Week;
  std::vector<SpanAverages> rows;  // newest first
  bool timed = false;
  ListCursor cursor{0, kVisibleLines, ListEnds::Stop};

  void compute() {
    rows = history::averagesBy(span, readings);
    std::reverse(rows.begin(), rows.end());
    timed = std::any_of(rows.begin(), rows.end(), [](const SpanAverages& row) { return row.timed; });
    cursor = ListCursor(rows.size(), kVisibleLines, ListEnds::Stop);
  }
};

std::string titleOf(const AveragesView& view) {
  return std::string(view.span == AverageSpan::Week ? " Weekly" : " Monthly") +
         " averages: " + view.period.name() + " ";
}

void drawLines(MenuState& state, const AveragesView& view) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  for (std::size_t line = 0; line < kVisibleLines; ++line) {
    const int row = kListFirstRow + static_cast<int>(line);
    const std::size_t index = view.cursor.top() + line;
    setColour(suite, index == view.cursor.pointed() && !view.cursor.empty() ? colours.bar : colours.panel);
    if (index >= view.rows.size()) {
      setColour(suite, colours.panel);
      const bool none = line == 0 && view.rows.empty();
      screen.writeBytesAt(row, kListCol + 1,
                          none ? centred("No readings with a calendar date in this period", kListWidth)
                               : std::string(kListWidth, ' '));
      continue;
    }
    const SpanAverages& averages = view.rows[index];
    screen.writeBytesAt(row, kListCol + 1, lineOf(averages, view.timed, state.suiteSettings.units));
    if (averages.all.category) {
      setColour(suite, historyColour(suite, roleOf(*averages.all.category)));
      screen.writeBytesAt(row, kListCol + 1 + static_cast<int>(kCategoryAt),
                          fitted(categoryName(*averages.all.category), kCategoryWidth));
    }
  }
  drawListBottom(suite);
  setColour(suite, colours.backdrop);
  const std::string detail =
      view.rows.empty() ? "" : detailOf(view.rows[view.cursor.pointed()], view.span, view.period);
  screen.writeBytesAt(kHistoryDetailRow, kListCol + 1, cells(detail, kListWidth));
}

void drawView(MenuState& state, const AveragesView& view) {
  Suite& suite = state.suite;
  drawMenuScreen(state, "History");
  drawKeyHelp(suite, keyHelpLine<AveragesAction>(kKeys));
  drawListFrame(suite, "", kListCol, heading(view.span, view.timed, state.suiteSettings.units));
  drawListTitle(suite, titleOf(view));
  drawLines(state, view);
}

}  // namespace

void runAverages(MenuState& state, const std::vector<history::Reading>& oldestFirst,
                 const history::Period& period) {
  AveragesView view{oldestFirst, period};
  view.compute();
  drawView(state, view);
  for (;;) {
    const std::string key = readKey(state.suite);
    const ListMove move = view.cursor.apply(key);
    if (move == ListMove::Moved) drawLines(state, view);
    if (move != ListMove::NotAListKey) continue;
    const auto action = actionOf<AveragesAction>(kKeys, key);
    if (action == AveragesAction::Leave) return;
    const bool weeks = action == AveragesAction::Weeks;
    if ((weeks || action == AveragesAction::Months) && (weeks != (view.span == AverageSpan::Week))) {
      view.span = weeks ? AverageSpan::Week : AverageSpan::Month;
      view.compute();
      drawView(state, view);
    }
  }
}

}  // namespace kov
