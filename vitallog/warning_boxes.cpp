/*
 * Draws a ten-line warning box over the current screen and turns the member's answer into a bool.
 * Both public functions take the same path: save the screen, blank the top row or part of it and
 * the key help, draw the box, then wait for Enter or Esc. They only ask; clearing the log or
 * leaving is up to the caller.
 */
#include "vitallog/warning_boxes.h"

#include <array>
#include <string>
#include <string_view>

#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_screen.h"

namespace kov {
namespace {

// The box covers rows 10 to 19 and columns 15 to 57.
constexpr int kBoxRow = 10;
constexpr int kBoxCol = 15;
constexpr int kBoxWidth = 43;
constexpr int kBoxHeight = 10;

// Each line must fill 43 screen cells, two frame characters and 41 between them. Count cells, not
// bytes, as a frame character takes several bytes in UTF-8.
constexpr std::string_view kBoxTop = "╔═════════════════════════════════════════╗";
constexpr std::string_view kBoxTitle = "║             W A R N I N G               ║";
constexpr std::string_view kBoxBlank = "║                                         ║";
constexpr std::string_view kBoxRule = "╠═════════════════════════════════════════╣";
constexpr std::string_view kBoxBottom = "╚═════════════════════════════════════════╝";

constexpr std::array<PanelLine, kBoxHeight> kClearBox = {{
    {'a', kBoxTop},
    {'a', kBoxTitle},
    {'a', kBoxBlank},
    {'a', kBoxRule},
    {'a', kBoxBlank},
    {'a', "║         Are you sure you want           ║"},
    {'a', "║         to clear the log ?              ║"},
    {'a', kBoxBlank},
    {'a', kBoxBlank},
    {'a', kBoxBottom},
}};

constexpr std::array<PanelLine, kBoxHeight> kNotSavedBox = {{
    {'a', kBoxTop},
    {'a', kBoxTitle},
    {'a', kBoxBlank},
    {'a', kBoxRule},
    {'a', "║  You are about to exit the Vital Signs  ║"},
    {'a', "║  Log. Your changes have not been saved. ║"},
    {'a', kBoxBlank},
    {'a', kBoxBlank},
    {'a', kBoxBlank},
    {'a', kBoxBottom},
}};

// The gap makes up for the length of the action word: 14 blanks with "Clear" and 15 with "Exit"
// both come to 19 cells, so the closing bracket lands in the same column.
void drawBox(Suite& suite, const std::array<PanelLine, kBoxHeight>& lines, std::string_view gap,
             std::string_view action) {
  drawShadow(suite.screen(), kBoxRow, kBoxCol, kBoxWidth, kBoxHeight);
  const ColourPair text = colourOf(suite, kLogColours.warningText);
  drawPanel(suite, kBoxRow, kBoxCol, lines,
            {colourOf(suite, kLogColours.warningTitle), text, text, text, std::nullopt});

  // The choice line over the bottom frame.
  Screen& screen = suite.screen();
  // Row 10 + 10 - 1 = 19 is the bottom frame, so this has to follow drawPanel, which would
  // overwrite the choices.
  screen.locate(kBoxRow + kBoxHeight - 1, 18);
  setColour(suite, kLogColours.warningTitle);
  screen.write("[");
  setColour(suite, kLogColours.warningKey);
  screen.write("Esc-");
  setColour(suite, kLogColours.warningAction);
  screen.write("Cancel");
  setColour(suite, kLogColours.warningTitle);
  screen.write("]" + std::string(gap) + "[");
  setColour(suite, kLogColours.warningKey);
  screen.write(kEnterArrow);
  screen.write(" ");
  setColour(suite, kLogColours.warningAction);
  screen.write(action);
  setColour(suite, kLogColours.warningTitle);
  screen.write("]");
}

// Enter or Esc, the whole key: an extended key never counts.
bool waitForEnterOrEsc(Suite& suite) {
  for (;;) {
    const std::string key = readKey(suite);
    if (key == keys::Enter) return true;
    if (key == keys::Esc) return false;
  }
}

}  // namespace

bool askToClearLog(Suite& suite) {
  Screen& screen = suite.screen();
  // Taken before the first write, so the top row and key help come back along with the cells under
  // the box. When called from the options menu, that brings back the open menu, which runOption
  // then closes.
  const SavedCells under = screen.saveAll();
  setColour(suite, kLogColours.bar);
  screen.showCursor(false);
  screen.writeAt(1, 1, std::string(10, ' '));
  clearKeyHelp(screen);
  drawBox(suite, kClearBox, std::string(14, ' '), "Clear");
  const bool clear = waitForEnterOrEsc(suite);
  screen.restore(under);
  return clear;
}

bool showNotSavedWarning(Suite& suite) {
  Screen& screen = suite.screen();
  const SavedCells under = screen.saveAll();
  setColour(suite, kLogColours.bar);
  screen.showCursor(false);
  screen.writeAt(1, 1, std::string(80, ' '));
  clearKeyHelp(screen);
  drawBox(suite, kNotSavedBox, std::string(15, ' '), "Exit");
  // On Enter the box stays on the screen and the saved cells are dropped.
  if (waitForEnterOrEsc(suite)) return true;
  screen.restore(under);
  return false;
}

}  // namespace kov
