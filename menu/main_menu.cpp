#include "menu/main_menu.h"

#include <array>
#include <optional>

#include "core/list_cursor.h"
#include "menu/history_screen.h"
#include "menu/key_table.h"
#include "menu/leave_box.h"
#include "menu/member_list.h"
#include "menu/menu_screen.h"
#include "menu/program_start.h"
#include "menu/settings_screen.h"
#include "platform/keys.h"

namespace kov {
namespace {

// The panel covers rows 4 to 20 and columns 19 to 62. The bar fills columns 22 to 59, which leaves
// two blank cells between it and either border.
constexpr int kPanelRow = 4;
constexpr int kPanelCol = 19;
constexpr int kBarCol = 22;
constexpr std::size_t kBarWidth = 38;

constexpr PanelLine kMainPanel[] = {
    {'a', "╔══════════════════════════════════════════╗"},
    {'b', "║            M A I N   M E N U             ║"},
    {'a', "╠══════════════════════════════════════════╣"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "║                                          ║"},
    {'a', "╚══════════════════════════════════════════╝"},
};

struct ItemLine {
  MenuItem item;
  int row;
  const char* label;
  char hotKey;  // the label's first letter, upper case; either case chooses
};

constexpr std::array<ItemLine, 6> kItems{{
    {MenuItem::Members, 8, "Members", 'M'},
    {MenuItem::Estimate, 10, "Estimated fitness analysis", 'E'},
    {MenuItem::VitalLog, 12, "Vital signs log", 'V'},
    {MenuItem::PreciseAnalysis, 14, "Precise fitness analysis", 'P'},
    {MenuItem::History, 16, "History and trends", 'H'},
    {MenuItem::Settings, 18, "Settings", 'S'},
}};

// The hot keys as the key help names them: "M, E, V, P, H, S".
constexpr std::size_t kHotKeyNamesSize = 3 * kItems.size() - 2;
constexpr std::array<char, kHotKeyNamesSize> kHotKeyNames = [] {
  std::array<char, kHotKeyNamesSize> names{};
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    names[3 * k] = kItems[k].hotKey;
    if (k + 1 == kItems.size()) break;
    names[3 * k + 1] = ',';
    names[3 * k + 2] = ' ';
  }
  return names;
}();

// What a key of the main menu does: leave, move the bar, or run an item,
// the pointed one or the one of a hot key.
struct MainKey {
  enum class Kind { Leave, Move, RunPointed, RunItem } kind{};
  std::size_t item = 0;  // for RunItem, in kItems
};

constexpr std::size_t kMainKeyCount = kItems.size() + 3;
constexpr std::array<KeyRow<MainKey>, kMainKeyCount> kMainKeys = [] {
  std::array<KeyRow<MainKey>, kMainKeyCount> rows{};
  rows[0] = {plainKey(keys::kEsc), {MainKey::Kind::Leave}, "Esc-Exit", 2};
  rows[1] = {kListKeys, {MainKey::Kind::Move}, "↑↓-Choose", 18};
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    // The first hot key's help names them all.
    rows[2 + k] = {letterKey(kItems[k].hotKey),
                   {MainKey::Kind::RunItem, k},
                   k == 0 ? std::string_view(kHotKeyNames.data(), kHotKeyNames.size()) : "",
                   35};
  }
  rows[kMainKeyCount - 1] = {plainKey(keys::kEnter), {MainKey::Kind::RunPointed}, "◄─┘ Select", 66};
  return rows;
}();

void drawItem(MenuState& state, const ItemLine& line, bool pointed) {
  const MenuColours colours = menuColours(state.suite);
  setColour(state.suite, pointed ? colours.bar : colours.panel);
  state.suite.screen().writeBytesAt(line.row, kBarCol, cells(std::string("   ") + line.label, kBarWidth));
}

void drawMainMenu(MenuState& state, std::size_t pointed) {
  drawMenuScreen(state, "Main Menu");
  drawKeyHelp(state.suite, keyHelpLine<MainKey>(kMainKeys));
  const MenuColours colours = menuColours(state.suite);
  drawPanel(state.suite, kPanelRow, kPanelCol, kMainPanel, {.a = colours.panel, .b = colours.heading});
  for (std::size_t k = 0; k < kItems.size(); ++k) drawItem(state, kItems[k], k == pointed);
}

void runItem(MenuState& state, MenuItem item) {
  switch (item) {
    case MenuItem::Members:
      // With no members yet, the list opens straight into the form that adds one.
      runMemberList(state, state.memberCount() == 0);
      break;
    case MenuItem::Estimate:
      runEstimateChoice(state);
      break;
    case MenuItem::VitalLog:
      startVitalLog(state);
      break;
    case MenuItem::PreciseAnalysis:
      startPreciseAnalysis(state);
      break;
    case MenuItem::History:
      runHistory(state);
      break;
    case MenuItem::Settings:
      runSettings(state);
      break;
  }
}

std::size_t indexOf(MenuItem item) {
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    if (kItems[k].item == item) return k;
  }
  // Not reached while kItems has a line for each MenuItem; otherwise the bar would start on
  // Members.
  return 0;
}

// Up and Down wrap round; Home and End; the bar follows.
void movePointer(MenuState& state, ListCursor& cursor, const std::string& key) {
  // The old position is needed to take the bar off: Up from Members goes from 0 to 5, so row 8 is
  // repainted plain and row 18 gets the bar.
  const std::size_t before = cursor.pointed();
  if (cursor.apply(key) != ListMove::Moved) return;
  drawItem(state, kItems[before], false);
  drawItem(state, kItems[cursor.pointed()], true);
}

}  // namespace

void runMainMenu(MenuState& state, MenuItem item, const std::function<bool()>& afterFirstFrame) {
  ListCursor cursor(kItems.size(), kItems.size(), ListEnds::Wrap, indexOf(item), ListKeys::NoPaging);
  drawMainMenu(state, cursor.pointed());
  if (afterFirstFrame) {
    // Shows the screen without taking a key: one typed now is read below.
    state.suite.machine.keyboard.waitForKey(0);
    if (afterFirstFrame()) drawMainMenu(state, cursor.pointed());
  }
  for (;;) {
    const std::string key = readKey(state.suite);
    clearNotice(state);
    if (keys::isExtended(key)) {
      movePointer(state, cursor, key);
      continue;
    }
    const auto action = actionOf<MainKey>(kMainKeys, key);
    if (!action) continue;
    if (action->kind == MainKey::Kind::Leave) {
      if (confirmLeaving(state)) return;
      drawMainMenu(state, cursor.pointed());
      continue;
    }
    if (action->kind == MainKey::Kind::RunItem) cursor.pointAt(action->item);
    runItem(state, kItems[cursor.pointed()].item);
    drawMainMenu(state, cursor.pointed());
  }
}

}  // namespace kov
