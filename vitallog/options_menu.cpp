#include "vitallog/options_menu.h"

#include <array>
#include <string>

#include "core/list_cursor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/help_text.h"
#include "vitallog/help_viewer.h"
#include "vitallog/log_printout.h"
#include "vitallog/log_screen.h"
#include "vitallog/log_storage.h"
#include "vitallog/warning_boxes.h"

namespace kov {
namespace {

constexpr int kPrintLog = 1;
constexpr int kClearLog = 2;
constexpr int kOptionCol = 62;
// The menu's place: rows 2 to 6 of the form stay free up to column 57.
constexpr int kMenuLeftEdge = 57;

constexpr std::array<std::string_view, 2> kOptionTexts = {"  . Print Log", "  . Clear Log"};

int optionRow(int option) {
  return option == kPrintLog ? 3 : 4;
}

// The pointed text has the pointer in place of the first blank.
void writeOption(Suite& suite, int option, bool pointed) {
  std::string text(kOptionTexts.at(static_cast<std::size_t>(option - 1)));
  if (pointed) text.replace(0, 1, "►");
  setSlots(suite, pointed ? 2 : 1, 20);
  suite.screen().writeAt(optionRow(option), kOptionCol, text);
}

void drawMenu(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlotsOr3(suite, 1, 21);
  writeKeyHelp(screen, std::string(" Esc                             Up                 Down             ") +
                           std::string(kEnterArrow) + " Select ");
  screen.setColour(0, 0);
  for (int row = 3; row <= 5; ++row) screen.writeAt(row, 58, "  ");
  screen.writeAt(6, 58, std::string(21, ' '));
  setSlots(suite, 3, 22);
  screen.writeAt(1, 67, "  F2-Options  ");
  setSlots(suite, 1, 20);
  screen.writeAt(2, 60, "╔═══════════════════╗");
  screen.writeAt(3, 60, "║   . Print Log     ║");
  screen.writeAt(4, 60, "║   . Clear Log     ║");
  screen.writeAt(5, 60, "╚═══════════════════╝");
}

// What Esc (or a finished option) leaves: the log screen's top rows again.
void closeMenu(Suite& suite) {
  writeLogHeaderLine(suite);
  writeLogKeyHelp(suite);
  writeLogFormRows(suite, kLogFormFirstRow, 6);
  writeLogTitle(suite);
}

void showOptionHelp(Suite& suite, const LogState& state, int option) {
  showHelp(suite, option == kPrintLog ? printOptionHelp() : clearOptionHelp());
  writeLogHeaderLine(suite);
  writeLogFormRows(suite, kLogFormFirstRow, 6, kMenuLeftEdge);
  writeLogFormRows(suite, 7, kLogFormLastRow);
  writeLogTitle(suite);
  drawMenu(suite);
  writeOption(suite, option, true);
  showEntries(suite, state.table);
}

void clearLogOption(Suite& suite, LogState& state) {
  const bool clear = askToClearLog(suite);
  if (clear) clearLog(state);
  closeMenu(suite);
  repaintUnderWarningBox(suite, state.table);
  if (clear) showEntries(suite, state.table);
}

}  // namespace

void runOptionsMenu(Suite& suite, LogState& state) {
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
      showOptionHelp(suite, state, optionPointer);
    } else if (code == keys::kEnter) {
      if (optionPointer == kPrintLog) {
        printLog(suite, state);
      } else {
        clearLogOption(suite, state);
      }
      return;
    } else if (code == keys::kEsc) {
      closeMenu(suite);
      return;
    }
  }
}

}  // namespace kov
