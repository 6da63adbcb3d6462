/*
 * Puts a small question panel over whatever is on the screen, then reads keys until one of them
 * answers it.
 */
#include "menu/leave_box.h"

#include "menu/menu_screen.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kBoxRow = 10;
constexpr int kBoxCol = 23;

constexpr PanelLine kLeaveBox[] = {
    {'a', "╔════════════════════════════════╗"}, {'a', "║                                ║"},
    {'b', "║    Leave the fitness suite?    ║"}, {'a', "║                                ║"},
    {'a', "╚════════════════════════════════╝"},
};

}  // namespace

bool confirmLeaving(MenuState& state) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  setColour(suite, colours.titleLine);
  clearKeyHelp(screen);
  // 34 and 5 are the width and the number of lines of kLeaveBox, so the shadow has to change with
  // the panel.
  drawShadow(screen, kBoxRow, kBoxCol, 34, 5);
  drawPanel(suite, kBoxRow, kBoxCol, kLeaveBox, {.a = colours.panel, .b = colours.heading});
  setColour(suite, colours.heading);
  const int bottom = kBoxRow + 4;
  // The hints are written after the panel because they overwrite parts of its bottom border, on
  // row 10 + 4 = 14.
  screen.writeAt(bottom, kBoxCol + 3, "[");
  screen.write("Esc");
  screen.write("-Stay");
  screen.write("]");
  screen.writeAt(bottom, kBoxCol + 20, "[");
  screen.write(kEnterArrow);
  screen.write(" Leave");
  screen.write("]");
  for (;;) {
    const unsigned char code = keys::code(readKey(suite));
    if (code == keys::kEnter || code == 'y' || code == 'Y') return true;
    if (code == keys::kEsc || code == 'n' || code == 'N') return false;
  }
}

}  // namespace kov
