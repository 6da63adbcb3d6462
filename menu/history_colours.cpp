#include "menu/history_colours.h"

#include <array>

namespace kov {
namespace {

struct SchemeColours {
  ColourPair schemeA, schemeB, monochrome;
};

struct RoleColours {
  HistoryRole role;
  ColourPair schemeA, schemeB, monochrome;
  SchemeColours bar;  // on the chart's background: blue, red, black
};

// The categories carry their own background, so they read the same on
// either scheme's panel: green, brown, magenta, red, blinking red. Their
// bars are the bright kin of these on blue; on scheme B's red the red
// ones turn black, and in monochrome the higher ones bright and blinking.
constexpr std::array<RoleColours, 6> kRoles{{
    {HistoryRole::Normal, {0, 2}, {0, 2}, {7, 0}, {{10, 1}, {10, 4}, {7, 0}}},
    {HistoryRole::Elevated, {0, 6}, {0, 6}, {15, 0}, {{14, 1}, {14, 4}, {15, 0}}},
    {HistoryRole::Stage1, {15, 5}, {15, 5}, {0, 7}, {{13, 1}, {13, 4}, {15, 0}}},
    {HistoryRole::Stage2, {15, 4}, {15, 4}, {31, 0}, {{12, 1}, {0, 4}, {23, 0}}},
    {HistoryRole::Crisis, {31, 4}, {31, 4}, {16, 7}, {{28, 1}, {16, 4}, {31, 0}}},
    {HistoryRole::Chart, {14, 1}, {14, 4}, {15, 0}, {{14, 1}, {14, 4}, {15, 0}}},
}};

const RoleColours& entryOf(HistoryRole role) {
  for (const RoleColours& entry : kRoles) {
    if (entry.role == role) return entry;
  }
  return kRoles.back();
}

ColourPair ofScheme(const Suite& suite, const SchemeColours& colours) {
  switch (suite.schemeChar()) {
    case '1':
      return colours.schemeA;
    case '2':
      return colours.schemeB;
    default:
      return colours.monochrome;
  }
}

}  // namespace

ColourPair historyColour(const Suite& suite, HistoryRole role) {
  const RoleColours& entry = entryOf(role);
  return ofScheme(suite, {entry.schemeA, entry.schemeB, entry.monochrome});
}

ColourPair trendBarColour(const Suite& suite, HistoryRole role) {
  return ofScheme(suite, entryOf(role).bar);
}

HistoryRole roleOf(history::BpCategory category) {
  switch (category) {
    case history::BpCategory::Normal:
      return HistoryRole::Normal;
    case history::BpCategory::Elevated:
      return HistoryRole::Elevated;
    case history::BpCategory::Stage1:
      return HistoryRole::Stage1;
    case history::BpCategory::Stage2:
      return HistoryRole::Stage2;
    case history::BpCategory::Crisis:
      return HistoryRole::Crisis;
  }
  // Covers a value outside the enumeration; the switch itself handles each category by name.
  return HistoryRole::Normal;
}

}  // namespace kov
