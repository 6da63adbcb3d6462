#include "core/print_setup.h"

#include <array>

#include "core/field_editor.h"
#include "core/screen_kit.h"
#include "platform/errors.h"

namespace kov {
namespace {

constexpr std::array<PanelLine, 9> kSetupPanel = {{
    {'a', "╔═════════════════════════════════════════╗"},
    {'a', "║                                         ║"},
    {'a', "║                                         ║"},
    {'a', "║     TOP PAGE MARGIN <<<<  LINES         ║"},
    {'a', "║                                         ║"},
    {'a', "║     PAGE LENGTH     <<<<< LINES         ║"},
    {'a', "║                                         ║"},
    {'a', "║                                         ║"},
    {'a', "╚═════════════════════════════════════════╝"},
}};

constexpr int kPanelCol = 12;
constexpr int kPanelWidth = 43;
constexpr int kBoxCol = 35;

ColourPair boxColours(const Suite& suite) {
  return suite.program == Program::VitalLog ? slotsOr3(suite, 6, 22) : ColourPair{7, 0};
}

void drawSetupDialog(Suite& suite, int top) {
  Screen& screen = suite.screen();
  screen.locate(1, 1);
  screen.showCursor(false);
  const bool log = suite.program == Program::VitalLog;
  if (log) {
    setSlotsOr3(suite, 1, 21);
    screen.write(std::string(10, ' '));
  }
  if (!log) setSlots(suite, 1, 20);
  clearKeyHelp(screen);
  drawShadow(screen, top, kPanelCol, kPanelWidth, 9);

  const PanelColours colours{slots(suite, 1, 21), slots(suite, 1, 23), slots(suite, 1, 23), slots(suite, 1, 23),
                             std::nullopt};
  for (int k = 0; k < 9; ++k) {
    drawPanel(suite, top + k, kPanelCol, std::span(kSetupPanel).subspan(static_cast<std::size_t>(k), 1), colours);
    if (k == 3 || k == 5) {
      setColour(suite, boxColours(suite));
      screen.writeAt(top + k, 34, std::string(k == 3 ? 4 : 5, ' '));
      screen.writeAt(top + k, kBoxCol, k == 3 ? "6" : "66");
      if (const auto pair = colours.forKey('a')) setColour(suite, *pair);
    }
  }

  setSlots(suite, 1, 21);
  screen.writeAt(top + 8, 14, "[");
  screen.write("Esc");
  screen.write("-Cancel");
  screen.write("]");
  screen.writeAt(top + 8, 32, "(Tab)");
  screen.writeAt(top + 8, 42, "[");
  screen.write(kEnterArrow);
  screen.write(" ");
  screen.write("Print");
  screen.write("]");
}

// Checks the two values; shows both messages and beeps when one is wrong.
bool checkSetup(Suite& suite, int top, PageSetup& setup) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlots(suite, 1, 21);
  screen.writeAt(top + 6, 18, std::string(31, ' '));
  screen.writeAt(top + 7, 18, std::string(31, ' '));
  setup.printStatus = pageSetupValid(setup.topMargin, setup.pageLength) ? kPrintStatusOkay : kPrintStatusBad;
  if (setup.printStatus == kPrintStatusOkay) return true;
  setSlotsOr3(suite, 6, 23);
  screen.writeAt(top + 6, 18, " Top Margin must be 0 to 18,   ");
  screen.writeAt(top + 7, 18, " Page Length must be 66 to 112 ");
  beep(suite);
  return false;
}

}  // namespace

bool pageSetupValid(std::int16_t topMargin, std::int16_t pageLength) {
  return topMargin >= 0 && topMargin <= 18 && pageLength >= 66 && pageLength <= 112;
}

void runPrintSetup(Suite& suite, int top, int reportLines, PageSetup& setup) {
  drawSetupDialog(suite, top);
  Screen& screen = suite.screen();
  std::int16_t topMargin = 6;
  std::int16_t pageLength = 66;
  setup.printStatus = kPrintStatusOkay;
  for (;;) {
    // The top margin box; Tab (or a full box) goes on to the page length.
    screen.locate(top + 3, kBoxCol);
    screen.showCursor(true);
    topMargin = editNumberFieldWithKeyName(suite, 2);
    if (suite.keyName == key_name::kEsc) return;
    if (suite.keyName != key_name::kEnter) {
      screen.locate(top + 5, kBoxCol);
      screen.showCursor(true);
      pageLength = editNumberFieldWithKeyName(suite, 3);
      if (suite.keyName == key_name::kEsc) return;
      if (suite.keyName != key_name::kEnter) continue;
    }
    PageSetup checked = setup;
    checked.topMargin = topMargin;
    checked.pageLength = pageLength;
    const bool valid = checkSetup(suite, top, checked);
    setup.printStatus = checked.printStatus;
    if (!valid) continue;
    setup.topMargin = topMargin;
    setup.pageLength = pageLength;
    setup.fillLines = static_cast<std::int16_t>(pageLength - topMargin - reportLines);
    return;
  }
}

std::vector<std::string> pageLines(const PageSetup& setup, const std::vector<std::string>& report) {
  std::vector<std::string> lines(static_cast<std::size_t>(std::max<int>(setup.topMargin, 0)));
  lines.insert(lines.end(), report.begin(), report.end());
  lines.resize(lines.size() + static_cast<std::size_t>(std::max<int>(setup.fillLines, 0)));
  return lines;
}

bool printOrReport(Suite& suite, const PrintJob& job) {
  try {
    suite.machine.printer.print(job);
    return true;
  } catch (const SuiteError&) {
    showFailureLine(suite, kPrinterErrorText);
    if (suite.machine.keyboard.waitForKey(3)) suite.machine.keyboard.poll();
    return false;
  }
}

bool printPage(Suite& suite, PageSetup& setup, const std::vector<std::string>& report) {
  const bool printed = printOrReport(suite, PrintJob{pageLines(setup, report), setup.pageLength});
  setup.topMargin = 0;
  setup.fillLines = 0;
  return printed;
}

}  // namespace kov
