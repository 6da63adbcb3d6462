/*
 * Shows six items with a bar on one of them and runs the item the member picks. A ListCursor holds
 * the position, which is also the index into kItems, so that table ties together the row drawn,
 * the letter that picks it and what runItem starts. runMainMenu owns the loop: moving the bar
 * repaints two lines, while an item that returns or a declined exit brings a full redraw.
 */
#include "menu/main_menu.h"

#include <array>
#include <optional>

#include "core/list_cursor.h"
#include "menu/history_screen.h"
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
  char hotKey;  // the label's first letter, lower case
};

// The order is the order the bar moves in. A letter must stand here once, since hotKeyItem takes
// the first match, and a new item also needs its letter in kMainKeyHelp and a case in runItem.
constexpr std::array<ItemLine, 6> kItems{{
    {MenuItem::Members, 8, "Members", 'm'},
    {MenuItem::Estimate, 10, "Estimated fitness analysis", 'e'},
    {MenuItem::VitalLog, 12, "Vital signs log", 'v'},
    {MenuItem::PreciseAnalysis, 14, "Precise fitness analysis", 'p'},
    {MenuItem::History, 16, "History and trends", 'h'},
    {MenuItem::Settings, 18, "Settings", 's'},
}};

constexpr const char* kMainKeyHelp =
    "  Esc-Exit        ↑↓-Choose        M, E, V, P, H, S               ◄─┘ Select ";

void drawItem(MenuState& state, const ItemLine& line, bool pointed) {
  const MenuColours colours = menuColours(state.suite);
  setColour(state.suite, pointed ? colours.bar : colours.panel);
  state.suite.screen().writeBytesAt(line.row, kBarCol, cells(std::string("   ") + line.label, kBarWidth));
}

void drawMainMenu(MenuState& state, std::size_t pointed) {
  drawMenuScreen(state, "Main Menu");
  drawKeyHelp(state.suite, kMainKeyHelp);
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

// The item a letter (either case) chooses.
std::optional<std::size_t> hotKeyItem(unsigned char code) {
  const char letter = static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    if (kItems[k].hotKey == letter) return k;
  }
  return std::nullopt;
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

void runMainMenu(MenuState& state, MenuItem item) {
  ListCursor cursor(kItems.size(), kItems.size(), ListEnds::Wrap, indexOf(item), ListKeys::NoPaging);
  drawMainMenu(state, cursor.pointed());
  for (;;) {
    const std::string key = readKey(state.suite);
    const unsigned char code = keys::code(key);
    clearNotice(state);
    // Extended keys end here, so their codes are never compared with the letters below.
    if (keys::isExtended(key)) {
      movePointer(state, cursor, key);
      continue;
    }
    if (code == keys::kEsc) {
      if (confirmLeaving(state)) return;
      drawMainMenu(state, cursor.pointed());
      continue;
    }
    if (const std::optional<std::size_t> hot = hotKeyItem(code)) {
      // A letter moves the bar first, so that the redraw after the item shows it there; Enter runs
      // the item already under the bar.
      cursor.pointAt(*hot);
    } else if (code != keys::kEnter) {
      continue;
    }
    runItem(state, kItems[cursor.pointed()].item);
    drawMainMenu(state, cursor.pointed());
  }
}

}  // namespace kov
