/*
 * Turns a blood pressure category into a screen role, and a role into the colour pair for the
 * suite's current scheme. Callers chain the two, roleOf() first and then historyColour().
 */
#include "menu/history_colours.h"

#include <array>

namespace kov {
namespace {

struct RoleColours {
  HistoryRole role;
  ColourPair schemeA, schemeB, monochrome;
};

// The categories carry their own background, so they read the same on
// either scheme's panel: green, brown, magenta, red, blinking red.
constexpr std::array<RoleColours, 6> kRoles{{
    {HistoryRole::Normal, {0, 2}, {0, 2}, {7, 0}},
    {HistoryRole::Elevated, {0, 6}, {0, 6}, {15, 0}},
    {HistoryRole::Stage1, {15, 5}, {15, 5}, {0, 7}},
    {HistoryRole::Stage2, {15, 4}, {15, 4}, {31, 0}},
    {HistoryRole::Crisis, {31, 4}, {31, 4}, {16, 7}},
    {HistoryRole::Chart, {14, 1}, {14, 4}, {15, 0}},
}};

}  // namespace

// Scheme characters other than '1' and '2' take the monochrome pair.
ColourPair historyColour(const Suite& suite, HistoryRole role) {
  for (const RoleColours& entry : kRoles) {
    if (entry.role != role) continue;
    switch (suite.schemeChar()) {
      case '1':
        return entry.schemeA;
      case '2':
        return entry.schemeB;
      default:
        return entry.monochrome;
    }
  }
  // Reached only by a role without a row in kRoles, so a new role needs a row there to get colours
  // of its own.
  return {7, 0};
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
