// The options menu, the clear warning, the print set-up from the menu, and
// the exact repaints when each closes.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using test::pressKeys;

// F2 is the only key, so the editor is still waiting with the menu open when the screen is
// examined.
TEST(OptionsMenu, PullsDownAtTheTopRight) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(3));
  pressKeys(hm, {keys::F2});
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(hm.row(25), " Esc                             Up                 Down             ◄─┘ Select ");
  EXPECT_EQ(hm.text(1, 67, 14), "  F2-Options  ");
  EXPECT_EQ(hm.text(2, 60, 21), "╔═══════════════════╗");
  EXPECT_EQ(hm.text(3, 60, 21), "║ ► . Print Log     ║");
  EXPECT_EQ(hm.text(4, 60, 21), "║   . Clear Log     ║");
  EXPECT_EQ(hm.text(5, 60, 21), "╚═══════════════════╝");
  EXPECT_EQ(hm.screen.attrAt(1, 67), makeAttribute(3, 0));  // slot 3 on slot 22
  EXPECT_EQ(hm.screen.attrAt(2, 60), makeAttribute(0, 3));  // slot 1 on slot 20
  EXPECT_EQ(hm.screen.attrAt(3, 62), makeAttribute(1, 3));  // the pointed option: slot 2 on slot 20
  EXPECT_EQ(hm.screen.attrAt(4, 64), makeAttribute(0, 3));
  EXPECT_EQ(hm.screen.attrAt(25, 1), makeAttribute(0, 7));
  // The box fills columns 60 to 80 of rows 2 to 5. Its shadow lies two columns to the left and one
  // row down, so it shows in columns 58 and 59 here and along row 6 from column 58 to 78.
  for (const int row : {3, 4, 5}) {
    EXPECT_EQ(hm.screen.attrAt(row, 58), 0x00) << row;
    EXPECT_EQ(hm.screen.attrAt(row, 59), 0x00) << row;
  }
  EXPECT_EQ(hm.text(6, 58, 21), std::string(21, ' '));
  EXPECT_EQ(hm.screen.attrAt(6, 78), 0x00);
  EXPECT_EQ(hm.text(6, 79, 2), "═╣");  // the form beyond the shadow
  EXPECT_FALSE(hm.screen.cursorShown());
}

// With two options, a step past either end comes round to the other one, so Up and Down have the
// same effect from the first. P and H are the second bytes of the PC's extended codes for Down and
// Up, which is why the typed letters move the pointer as well.
TEST(OptionsMenu, PointerMoves) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    int pointedRow;
  } cases[] = {
      {"Down", {keys::Down}, 4},
      {"Down twice toggles back", {keys::Down, keys::Down}, 3},
      {"Up from the first option", {keys::Up}, 4},
      {"typed P acts like Down", {"P"}, 4},
      {"typed H acts like Up", {"H"}, 4},
      {"other keys do nothing", {"x", keys::F3, keys::Tab, keys::Right}, 3},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, {});
    hm.keyboard.press(keys::F2);
    for (const auto& key : c.keys) hm.keyboard.press(key);
    EXPECT_TRUE(session.edit()) << c.what;
    // The options stand in rows 3 and 4. Checking the row that is not pointed shows that the old
    // pointer and its highlight were removed, not just that new ones were drawn.
    const int other = c.pointedRow == 3 ? 4 : 3;
    EXPECT_EQ(hm.text(c.pointedRow, 62, 1), "►") << c.what;
    EXPECT_EQ(hm.text(other, 62, 2), "  ") << c.what;
    EXPECT_EQ(hm.screen.attrAt(c.pointedRow, 70), makeAttribute(1, 3)) << c.what;
    EXPECT_EQ(hm.screen.attrAt(other, 70), makeAttribute(0, 3)) << c.what;
  }
}

// Each way of closing an overlay gives back the screen as it was when F2
// was pressed, and editing goes on in the same field.
TEST(OptionsMenu, ClosingRepaintsExactlyWhatWasCovered) {
  const struct {
    const char* what;
    std::vector<std::string> keys;  // after F2
    std::size_t printed;
  } cases[] = {
      {"Esc", {keys::Down, keys::Esc}, 0},
      {"Clear Log, then Esc-Cancel", {keys::Down, keys::Enter, keys::F1, "x", keys::Esc}, 0},
      {"Print Log, then Esc in the dialog", {keys::Enter, keys::Esc}, 0},
      {"Print Log, printed", {keys::Enter, keys::Enter}, 1},
      {"Print Log, the printer fails", {keys::Enter, keys::Enter, "x"}, 0},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    // The printer is made to fail by the word "fails" in the case's description, so rewording that
    // text changes what the case tests. The extra "x" in that case must be taken by the failure
    // message; if it reached the log, the cells below would differ.
    hm.printer.failing = std::string(c.what).find("fails") != std::string::npos;
    test::LogSession session(hm, test::sampleEntries(7), "2");
    // These are keys 0 to 4, so beforeKey(4) further down is the screen just as F2 was read, with
    // the cursor already away from its starting field.
    pressKeys(hm, {keys::Up, keys::Up, keys::Tab, keys::Tab, keys::F2});
    for (const auto& key : c.keys) hm.keyboard.press(key);
    EXPECT_TRUE(session.edit()) << c.what;
    const test::ScreenShot& before = session.beforeKey(4);
    // The last picture is taken when the keys have run out, after the overlay has closed and the
    // editor is waiting again.
    const test::ScreenShot& after = session.keyboard.beforeKeys.back();
    EXPECT_EQ(after.cells, before.cells) << c.what;
    EXPECT_EQ(after.row, 17) << c.what;
    EXPECT_EQ(after.col, 12) << c.what;
    EXPECT_TRUE(after.cursorShown) << c.what;
    EXPECT_FALSE(session.state.logChanged) << c.what;
    EXPECT_EQ(hm.printer.jobs.size(), c.printed) << c.what;
    // The expected table is built from the same seven entries by way of a log area, so both sides
    // have gone through the same conversion.
    EXPECT_EQ(session.state.table,
              LogTable::fromLogArea(test::recordWithLog({}, test::sampleEntries(7)).logArea()))
        << c.what;
  }
}

// The first Enter opens the warning and nothing answers it, so the box is still up when the checks
// run.
TEST(OptionsMenu, ClearWarningBox) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(2));
  pressKeys(hm, {keys::F2, keys::Down, keys::Enter});
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(hm.text(1, 1, 10), std::string(10, ' '));
  EXPECT_EQ(hm.text(1, 67, 14), "  F2-Options  ");  // only "  F1-Help " is blanked
  EXPECT_EQ(hm.row(25), std::string(80, ' '));
  EXPECT_EQ(hm.text(10, 15, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(11, 15, 43), "║             W A R N I N G               ║");
  EXPECT_EQ(hm.text(12, 15, 43), "║                                         ║");
  EXPECT_EQ(hm.text(13, 15, 43), "╠═════════════════════════════════════════╣");
  EXPECT_EQ(hm.text(15, 15, 43), "║         Are you sure you want           ║");
  EXPECT_EQ(hm.text(16, 15, 43), "║         to clear the log ?              ║");
  // The box starts at column 15, which puts the left "[" at column 18, the arrow at 45 to 47,
  // "Clear" at 49 to 53 and the last "]" at 54. The colour checks below use these columns.
  EXPECT_EQ(hm.text(19, 15, 43), "╚══[Esc-Cancel]              [◄─┘ Clear]══╝");
  EXPECT_EQ(hm.screen.attrAt(18, 18), makeAttribute(7, 4));   // slot 6 on slot 23
  EXPECT_EQ(hm.screen.attrAt(19, 18), makeAttribute(7, 4));   // "["
  EXPECT_EQ(hm.screen.attrAt(19, 45), makeAttribute(15, 4));  // the arrow
  EXPECT_EQ(hm.screen.attrAt(19, 49), makeAttribute(14, 4));  // "Clear"
  EXPECT_EQ(hm.screen.attrAt(19, 54), makeAttribute(7, 4));   // "]"
  // This shadow falls to the right, unlike the menu's: the box ends at column 57 and row 19, so
  // the shadow reaches column 59 and row 20.
  EXPECT_EQ(hm.screen.attrAt(11, 58), 0x00);
  EXPECT_EQ(hm.screen.attrAt(20, 59), 0x00);
}

// The expected screen comes from a second session with an empty log, so a cleared log must look
// the same as one that never held entries.
TEST(OptionsMenu, ClearBlanksTheLogOnTheScreenAndMarksItChanged) {
  HeadlessMachine fresh;
  test::LogSession emptyLog(fresh, {});
  // No keys are queued, so the first read already ends the run, and beforeKey(0) is the untouched
  // empty form.
  emptyLog.edit();

  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(9));
  // The first Enter chooses Clear Log and the second confirms it in the warning.
  pressKeys(hm, {keys::F2, keys::Down, keys::Enter, keys::Enter});
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(session.keyboard.beforeKeys.back().cells, emptyLog.beforeKey(0).cells);
  EXPECT_EQ(session.state.table, LogTable());
  EXPECT_TRUE(session.state.logChanged);
  // Nothing is stored until a save.
  EXPECT_EQ(hm.readFile("kov.db2").substr(513, 29), test::sampleEntry(1).bytes());

  // So Esc now asks first.
  HeadlessMachine again;
  test::LogSession asking(again, test::sampleEntries(9));
  // The same keys run again on a new machine with Esc added, since the first session has already
  // used up its keys.
  pressKeys(again, {keys::F2, keys::Down, keys::Enter, keys::Enter, keys::Esc});
  EXPECT_TRUE(asking.edit());
  EXPECT_EQ(again.text(14, 15, 43), "║  You are about to exit the Vital Signs  ║");
}

TEST(OptionsMenu, OptionHelpThenTheMenuAgain) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(4));
  // Keys are numbered from 0: F2 is 0, F1 is 1, Esc is 2, Down is 3, ";" is 4 and the last Esc is
  // 5. beforeKey(2) therefore shows the first help text and beforeKey(5) the second. The ";" is
  // the second byte of the extended code for F1, so it opens help too.
  pressKeys(hm, {keys::F2, keys::F1, keys::Esc, keys::Down, ";", keys::Esc});
  EXPECT_TRUE(session.edit());

  // Reads an earlier picture instead of the present screen. Cells are stored row by row, 80 to a
  // row, so row 3, column 3 is index 2 * 80 + 2 = 162. The result holds raw PC character codes,
  // not UTF-8, which is why the box characters below are given as hex bytes.
  const auto text = [&](std::size_t key, int row, int col, int width) {
    const auto& cells = session.beforeKey(key).cells;
    std::string bytes;
    for (int c = col; c < col + width; ++c)
      bytes.push_back(static_cast<char>(cells[(row - 1) * 80 + (c - 1)].ch));
    return bytes;
  };
  // The print option: lines 73 on, with the scroll mark.
  EXPECT_EQ(text(2, 3, 3, 40), "Print option:                           ");
  EXPECT_EQ(text(2, 13, 3, 40), "printed output will be one page.        ");
  EXPECT_EQ(text(2, 15, 17, 2), "[ ");
  // Esc: the menu as it stood before F1, its pointer included.
  EXPECT_EQ(session.beforeKey(3).cells, session.beforeKey(1).cells);
  // The clear option after Down: ten lines, no scroll mark.
  EXPECT_EQ(text(5, 3, 3, 40), "Clear option:                           ");
  EXPECT_EQ(text(5, 10, 3, 40), "You should normally print the vital     ");
  EXPECT_EQ(text(5, 13, 1, 3), "\xc8\xcd\xcd");  // "╚══"
  EXPECT_EQ(text(5, 13, 17, 2), "\xcd\xcd");
  // And back to the menu with Clear Log pointed.
  EXPECT_EQ(hm.text(4, 62, 13), "► . Clear Log");
  EXPECT_EQ(hm.text(3, 62, 13), "  . Print Log");
  // The log's first entry number is visible again, so closing the help also restored the form
  // outside the menu.
  EXPECT_EQ(hm.text(7, 6, 2), "01");
}

TEST(OptionsMenu, PrintSetUpDialogStandsAtRow5) {
  HeadlessMachine hm;
  test::LogSession session(hm, {});
  pressKeys(hm, {keys::F2, keys::Enter});
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(hm.text(1, 1, 10), std::string(10, ' '));
  EXPECT_EQ(hm.text(5, 12, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(8, 12, 43), "║     TOP PAGE MARGIN  6    LINES         ║");
  EXPECT_EQ(hm.text(10, 12, 43), "║     PAGE LENGTH      66   LINES         ║");
  EXPECT_EQ(hm.text(13, 12, 43), "╚═[Esc-Cancel]══════(Tab)═════[◄─┘ Print]═╝");
  // The cursor waits on the "6" of the top margin: the box starts at column 12 and the digit is 23
  // columns further on, at 35.
  EXPECT_EQ(hm.screen.row(), 8);
  EXPECT_EQ(hm.screen.col(), 35);
}

}  // namespace
}  // namespace kov
