// The print set-up dialog and the printing step.
#include "core/print_setup.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// The keys are queued before the dialog opens, so a key list has to end the dialog itself, by Esc
// or by an Enter whose values pass. A test that needs a second dialog builds its own machine, so
// that screen, beeps and leftover keys do not mix.
class PrintSetup : public ::testing::Test {
 protected:
  std::optional<PageSetup> run(Program program, int top, int reportLines,
                               std::initializer_list<std::string> keys) {
    suite.emplace(test::startSuite(hm, program, "1"));
    for (const auto& k : keys) hm.keyboard.press(k);
    return runPrintSetup(*suite, top, reportLines);
  }
  HeadlessMachine hm;
  // Filled by run() with the program asked for. It stays in the fixture so that the suite outlives
  // the call that drew the screen.
  std::optional<Suite> suite;
};

TEST_F(PrintSetup, DrawsThePanelItsBoxesAndKeys) {
  run(Program::Analysis, 13, 39, {keys::Esc});
  EXPECT_EQ(hm.text(13, 12, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(16, 12, 43), "║     TOP PAGE MARGIN  6    LINES         ║");
  EXPECT_EQ(hm.text(18, 12, 43), "║     PAGE LENGTH      66   LINES         ║");
  EXPECT_EQ(hm.text(21, 12, 43), "╚═[Esc-Cancel]══════(Tab)═════[◄─┘ Print]═╝");
  EXPECT_EQ(hm.row(25), std::string(80, ' '));
  EXPECT_EQ(hm.screen.attrAt(16, 35), 0x07);  // the analysis draws its boxes 7 on 0
  EXPECT_EQ(hm.screen.attrAt(14, 55), 0x00);  // shadow
  EXPECT_EQ(hm.screen.attrAt(22, 14), 0x00);
  EXPECT_EQ(hm.screen.attrAt(13, 12), 0x70);  // slot 1 on slot 21: black on grey
}

TEST_F(PrintSetup, ValuesChecksAndFillLines) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    int top, length, fill;
    int beeps;
  } cases[] = {
      {"defaults by Enter", {keys::Enter}, 6, 66, 21, 0},
      {"top margin 18", {"1", "8", keys::Enter}, 18, 66, 9, 0},
      {"blank top margin is 0", {keys::Backspace, keys::Enter}, 0, 66, 27, 0},
      {"page length 112", {keys::Tab, "1", "1", "2", keys::Enter}, 6, 112, 67, 0},
      {"19 refused, then 2", {"1", "9", keys::Enter, "2", " ", keys::Enter}, 2, 66, 25, 1},
      {"Tab in the page length box goes back without a check",
       {"3", keys::Tab, "6", "5", keys::Tab, keys::Tab, "8", "0", keys::Enter},
       3,
       80,
       38,
       0},
      {"113 refused after a full page length box went back",
       {keys::Tab, "1", "1", "3", keys::Enter, keys::Tab, "7", "0", " ", keys::Enter},
       6,
       70,
       25,
       1},
  };
  for (const auto& c : cases) {
    HeadlessMachine fresh;
    Suite s = test::startSuite(fresh, Program::Analysis, "1");
    for (const auto& k : c.keys) fresh.keyboard.press(k);
    const std::optional<PageSetup> setup = runPrintSetup(s, 13, 39);
    ASSERT_TRUE(setup.has_value()) << c.what;
    EXPECT_EQ(setup->topMargin, c.top) << c.what;
    EXPECT_EQ(setup->pageLength, c.length) << c.what;
    EXPECT_EQ(setup->fillLines, c.fill) << c.what;
    EXPECT_EQ(static_cast<int>(fresh.speaker.beeps.size()), c.beeps) << c.what;
  }
}

TEST_F(PrintSetup, RefusedValuesShowBothMessagesAndStayInTheirBoxes) {
  HeadlessMachine fresh;
  Suite s = test::startSuite(fresh, Program::VitalLog, "1");
  fresh.keyboard.type("19");
  fresh.keyboard.press(keys::Enter);
  fresh.keyboard.press(keys::Esc);
  EXPECT_FALSE(runPrintSetup(s, 5, 25).has_value());
  // Only the top margin is out of range, yet both limits are shown, on rows top + 6 and top + 7
  // with top = 5.
  EXPECT_EQ(fresh.text(11, 18, 31), " Top Margin must be 0 to 18,   ");
  EXPECT_EQ(fresh.text(12, 18, 31), " Page Length must be 66 to 112 ");
  EXPECT_EQ(fresh.text(8, 35, 2), "19");
  EXPECT_EQ(fresh.speaker.beeps.size(), 1u);
}

TEST_F(PrintSetup, EscInEitherBoxCancels) {
  EXPECT_FALSE(run(Program::Analysis, 13, 39, {keys::Esc}).has_value());
  HeadlessMachine other;
  Suite s = test::startSuite(other, Program::Analysis, "1");
  other.keyboard.press(keys::Tab);
  other.keyboard.press(keys::Esc);
  EXPECT_FALSE(runPrintSetup(s, 13, 39).has_value());
  EXPECT_TRUE(other.speaker.beeps.empty());
}

TEST(PrintPage, DefaultPageOfTheLogHas6Then25Then35Lines) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::VitalLog, "1");
  PageSetup setup;
  // The fill is worked out by hand because no dialog runs here: 66 - 6 - 25 = 35 lines.
  setup.fillLines = 66 - 6 - 25;
  const std::vector<std::string> report(25, "line");
  EXPECT_TRUE(printPage(suite, setup, report));
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  const auto& lines = hm.printer.jobs[0].lines;
  ASSERT_EQ(lines.size(), 66u);
  // Indexes 0 to 5 are the margin, 6 to 30 the 25 report lines and 31 to 65 the fill.
  for (int k = 0; k < 66; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)].empty(), k < 6 || k >= 31) << k;
  EXPECT_EQ(setup.topMargin, 0);  // used up: the next printout needs a new dialog
}

TEST(PrintPage, AFailingPrinterPrintsNothingAndSaysSo) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis, "1");
  hm.printer.failing = true;
  PageSetup setup;
  EXPECT_FALSE(printPage(suite, setup, {"x"}));
  EXPECT_EQ(hm.row(25), fitted(" Printer error: printer offline - nothing was printed ", 80));
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_DOUBLE_EQ(hm.clock.now(), 3.0);  // shown for three seconds without a key
}

TEST(PrintPage, TheFailureLineShortensTheNameAndKeepsTheReason) {
  const std::string tail = " - nothing was printed ";
  const struct {
    std::string reason;
    std::string line;
  } cases[] = {
      {"lp: not found", " Printer error: lp: not found" + tail},
      // A long name loses its start; its file's name and the reason stay.
      {"/media/printer/" + std::string(100, 'p') + ".pdf: No such file or directory",
       " Printer error: ..." + std::string(7, 'p') + ".pdf: No such file or directory" + tail},
      // What is wrong needs the room of "Printer error:" too.
      {"reports: vor6ovl-2026-12-24-1200.pdf cannot be written: No space left on device",
       " ...4-1200.pdf cannot be written: No space left on device" + tail},
      // No name to shorten: the end is cut.
      {"the printer said " + std::string(60, 'x'),
       " Printer error: the printer said " + std::string(24, 'x') + tail},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printerFailureText(c.reason), c.line) << c.reason;
    EXPECT_LE(printerFailureText(c.reason).size(), 80u) << c.reason;
  }
}

}  // namespace
}  // namespace kov
