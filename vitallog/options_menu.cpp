#include "vitallog/options_menu.h"

#include <array>
#include <string>

#include "core/list_cursor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/help_text.h"
#include "vitallog/help_viewer.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_printout.h"
#include "vitallog/log_screen.h"
#include "vitallog/log_storage.h"
#include "vitallog/warning_boxes.h"

namespace kov {
namespace {

// Option 1 is Print Log, option 2 Clear Log.
constexpr int kPrintLog = 1;
constexpr int kOptionCol = 62;

constexpr std::array<std::string_view, 2> kOptionTexts = {"  . Print Log", "  . Clear Log"};

int optionRow(int option) {
  return option == kPrintLog ? 3 : 4;
}

// The pointed text has the pointer in place of the first blank.
void writeOption(Suite& suite, int option, bool pointed) {
  std::string text(kOptionTexts.at(static_cast<std::size_t>(option - 1)));
  if (pointed) text.replace(0, 1, "►");
  setColour(suite, pointed ? kLogColours.dropDownPointed : kLogColours.dropDown);
  suite.screen().writeAt(optionRow(option), kOptionCol, text);
}

void drawMenu(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kLogColours.bar);
  writeKeyHelp(screen, std::string(" Esc                             Up                 Down             ") +
                           std::string(kEnterArrow) + " Select ");
  screen.setColour(0, 0);
  for (int row = 3; row <= 5; ++row) screen.writeAt(row, 58, "  ");
  screen.writeAt(6, 58, std::string(21, ' '));
  setColour(suite, kLogColours.tab);
  screen.writeAt(1, 67, "  F2-Options  ");
  setColour(suite, kLogColours.dropDown);
  screen.writeAt(2, 60, "╔═══════════════════╗");
  screen.writeAt(3, 60, "║   . Print Log     ║");
  screen.writeAt(4, 60, "║   . Clear Log     ║");
  screen.writeAt(5, 60, "╚═══════════════════╝");
}

void showOptionHelp(Suite& suite, int option) {
  showHelp(suite, option == kPrintLog ? printOptionHelp() : clearOptionHelp());
}

// Print Log or Clear Log; the menu closes after either.
void runOption(Suite& suite, LogState& state, int option, const SavedCells& underMenu) {
  if (option == kPrintLog) {
    printLog(suite, state);
    suite.screen().restore(underMenu);
    return;
  }
  const bool clear = askToClearLog(suite);
  suite.screen().restore(underMenu);
  if (!clear) return;
  clearLog(state);
  showEntries(suite, state.table);
}

}  // namespace

void runOptionsMenu(Suite& suite, LogState& state) {
  // Every way out closes the menu: the form it covered comes back.
  const SavedCells underMenu = suite.screen().saveAll();
  drawMenu(suite);
  // Two options: Up and Down each go to the other one. Keys are told by
  // their last byte here.
  ListCursor cursor(2, 2, ListEnds::Wrap, 0, ListKeys::UpDownOnly);
  const auto pointedOption = [&cursor] { return static_cast<int>(cursor.pointed()) + kPrintLog; };
  writeOption(suite, pointedOption(), true);
  for (;;) {
    const unsigned char code = keys::code(readKey(suite));
    const int optionPointer = pointedOption();
    if (cursor.move(code) == ListMove::Moved) {
      writeOption(suite, optionPointer, false);
      writeOption(suite, pointedOption(), true);
    } else if (code == keys::kF1) {
      showOptionHelp(suite, optionPointer);
    } else if (code == keys::kEnter) {
      runOption(suite, state, optionPointer, underMenu);
      return;
    } else if (code == keys::kEsc) {
      suite.screen().restore(underMenu);
      return;
    }
  }
}

}  // namespace kov
