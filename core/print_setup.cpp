#include "core/print_setup.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/screen_kit.h"
#include "core/suite_colours.h"
#include "platform/errors.h"

namespace kov {
namespace {

// The angle brackets only mark where the boxes go, columns 34 to 37 and 34 to 38 on the screen;
// drawSetupDialog blanks them over. Each row must stay 43 columns wide to match kPanelWidth.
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
// The first column typed into. The coloured boxes start at column 34, which leaves one blank cell
// on either side of the 2 or 3 digits.
constexpr int kBoxCol = 35;

ColourPair boxColours(const Suite& suite) {
  return suite.program == Program::VitalLog ? colourOf(suite, kSharedColours.logDialogBox) : kGreyOnBlack;
}

void drawSetupDialog(Suite& suite, int top) {
  Screen& screen = suite.screen();
  screen.locate(1, 1);
  screen.showCursor(false);
  const bool log = suite.program == Program::VitalLog;
  if (log) {
    setColour(suite, kSharedColours.logBar);
    screen.write(std::string(10, ' '));
  }
  if (!log) setColour(suite, kSharedColours.keyHelp);
  clearKeyHelp(screen);
  drawShadow(screen, top, kPanelCol, kPanelWidth, 9);

  const ColourPair panel = colourOf(suite, kSharedColours.dialogPanel);
  const ColourPair shade = colourOf(suite, kSharedColours.dialogShade);
  const PanelColours colours{panel, shade, shade, shade, std::nullopt};
  for (int k = 0; k < 9; ++k) {
    drawPanel(suite, top + k, kPanelCol, std::span(kSetupPanel).subspan(static_cast<std::size_t>(k), 1),
              colours);
    if (k == 3 || k == 5) {
      setColour(suite, boxColours(suite));
      screen.writeAt(top + k, 34, std::string(k == 3 ? 4 : 5, ' '));
      screen.writeAt(top + k, kBoxCol, k == 3 ? "6" : "66");
      if (const auto pair = colours.forKey('a')) setColour(suite, *pair);
    }
  }

  drawDialogButtons(suite, top + 8, 14);
}

}  // namespace

bool pageSetupValid(std::int16_t topMargin, std::int16_t pageLength) {
  return topMargin >= 0 && topMargin <= 18 && pageLength >= 66 && pageLength <= 112;
}

DialogRound dialogRound(FieldEnd end) {
  switch (end) {
    case FieldEnd::Esc:
      return DialogRound::Cancelled;
    case FieldEnd::Enter:
      return DialogRound::Submitted;
    default:
      return DialogRound::Through;
  }
}

DialogRound editDialogBox(Suite& suite, int row, int col, int width, std::int16_t& value) {
  suite.screen().locate(row, col);
  suite.screen().showCursor(true);
  const EditedNumber edited = editDialogNumberField(suite, width);
  // The value is stored whatever key ended the box, Esc included; runPrintSetup drops the whole
  // set-up in that case.
  value = edited.value;
  return dialogRound(edited.end);
}

bool checkPageValues(Suite& suite, int row, int col, std::int16_t topMargin, std::int16_t pageLength) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kSharedColours.dialogPanel);
  // Blanking first removes the warning of an earlier round when the values now pass. Both warning
  // texts are 31 characters long, so they fill exactly these cells.
  screen.writeAt(row, col, std::string(31, ' '));
  screen.writeAt(row + 1, col, std::string(31, ' '));
  if (pageSetupValid(topMargin, pageLength)) return true;
  setColour(suite, kSharedColours.dialogWarning);
  screen.writeAt(row, col, " Top Margin must be 0 to 18,   ");
  screen.writeAt(row + 1, col, " Page Length must be 66 to 112 ");
  beep(suite);
  return false;
}

void drawDialogButtons(Suite& suite, int row, int col) {
  Screen& screen = suite.screen();
  setColour(suite, kSharedColours.dialogPanel);
  screen.writeAt(row, col, "[Esc-Cancel]");
  screen.writeAt(row, col + 18, "(Tab)");
  screen.writeAt(row, col + 28, "[");
  screen.write(kEnterArrow);
  screen.write(" Print]");
}

std::optional<PageSetup> runPrintSetup(Suite& suite, int top, int reportLines) {
  drawSetupDialog(suite, top);
  PageSetup setup;
  for (;;) {
    // The top margin box; Tab (or a full box) goes on to the page length,
    // and on from there back to the top margin.
    DialogRound round = editDialogBox(suite, top + 3, kBoxCol, 2, setup.topMargin);
    // Enter in the first box submits at once, with the page length as it stands: 66 until the
    // second box has been edited.
    if (round == DialogRound::Through) {
      round = editDialogBox(suite, top + 5, kBoxCol, 3, setup.pageLength);
      if (round == DialogRound::Through) continue;
    }
    if (round == DialogRound::Cancelled) return std::nullopt;
    if (!checkPageValues(suite, top + 6, 18, setup.topMargin, setup.pageLength)) continue;
    // With the defaults and a report of 50 lines this gives 66 - 6 - 50 = 10, and 6 + 50 + 10
    // fills the form of 66. A report too long for the form gives a negative count, which pageLines
    // takes as 0.
    setup.fillLines = static_cast<std::int16_t>(setup.pageLength - setup.topMargin - reportLines);
    return setup;
  }
}

std::vector<std::string> pageLines(const PageSetup& setup, const std::vector<std::string>& report) {
  std::vector<std::string> lines(static_cast<std::size_t>(std::max<int>(setup.topMargin, 0)));
  lines.insert(lines.end(), report.begin(), report.end());
  lines.resize(lines.size() + static_cast<std::size_t>(std::max<int>(setup.fillLines, 0)));
  return lines;
}

namespace {

// A reason of a long name and what is wrong with it ("/media/usb/x.pdf
// cannot be written: No space left on device") within `room`: the start of
// the name goes, its end and every word of what is wrong stay. Nothing when
// even that does not fit.
std::optional<std::string> fitReason(const std::string& reason, std::size_t room) {
  if (reason.size() <= room) return reason;
  constexpr std::string_view kCut = "...";
  std::size_t wrong = reason.find(" cannot ");
  if (wrong == std::string::npos) wrong = reason.rfind(": ");
  if (wrong == std::string::npos || reason.size() - wrong + kCut.size() > room) return std::nullopt;
  return std::string(kCut) + reason.substr(reason.size() - (room - kCut.size()));
}

}  // namespace

std::string printerFailureText(const std::string& reason) {
  if (reason.empty()) return kPrinterErrorText;
  constexpr std::string_view kHead = " Printer error: ";
  constexpr std::string_view kTail = " - nothing was printed ";
  // Within 80 columns: the name is shortened, then "Printer error:" gives
  // way, and only a reason that is too long by itself is cut.
  const std::size_t room = 80 - kHead.size() - kTail.size();
  if (const auto shown = fitReason(reason, room)) return std::string(kHead) + *shown + std::string(kTail);
  if (const auto shown = fitReason(reason, 80 - 1 - kTail.size())) return " " + *shown + std::string(kTail);
  return std::string(kHead) + reason.substr(0, room) + std::string(kTail);
}

bool printOrReport(Suite& suite, const PrintJob& job) {
  try {
    suite.machine.printer.print(job);
    return true;
  } catch (const SuiteError& error) {
    showFailureLine(suite, printerFailureText(error.subject()));
    // Takes the key that ended the wait, so that it does not reach whatever reads the keyboard
    // next.
    if (suite.machine.keyboard.waitForKey(3)) suite.machine.keyboard.poll();
    return false;
  }
}

bool printPage(Suite& suite, PageSetup& setup, const std::vector<std::string>& report) {
  const bool printed = printOrReport(suite, PrintJob{pageLines(setup, report), setup.pageLength});
  // Cleared after a failed print as well; the page length is kept.
  setup.topMargin = 0;
  setup.fillLines = 0;
  return printed;
}

}  // namespace kov
