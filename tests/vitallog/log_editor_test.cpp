// The log editor: where it starts, how the keys move it, what the field
// editor does to the field and to `logChanged`, and the ways out.
#include "vitallog/log_editor.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using test::pressKeys;

// Feeds queued keys to the log editor and checks the cursor, the screen, the table and the flags
// afterwards. The tests expect edit() to give true when the keys run out with the editor or its
// warning still open, and false when the user has left; session.exit then holds the reason. Entry
// k stands on row 5 + 2k, and the columns used most are 6 for the month, 9 for the day, 17 for the
// age and 72 for the triglyceride. Where a screen in the middle of a run matters, beforeKey(n)
// gives the picture taken before key n, counted from 0.
struct Cursor {
  int row, col;
};

Cursor cursorOf(const HeadlessMachine& hm) {
  return {hm.screen.row(), hm.screen.col()};
}

TEST(LogEditor, StartsOnTheLineAfterTheLastFilledEntry) {
  // The start is the entry after the last filled one: 3 filled gives entry 4 on row 13, and entry
  // 5 alone gives entry 6 on row 17, whatever gaps lie before it. After entry 9 there is no next
  // line, so a full log starts at entry 1 again.
  const struct {
    const char* what;
    std::vector<LogEntry> entries;
    int row;
  } cases[] = {
      {"empty log", {}, 7},
      {"entries 1 to 3", test::sampleEntries(3), 13},
      {"entry 5 alone", {LogEntry(), LogEntry(), LogEntry(), LogEntry(), test::sampleEntry(5)}, 17},
      {"entry 8 filled", test::sampleEntries(8), 23},
      {"full log", test::sampleEntries(9), 7},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, c.entries);
    // No keys are queued, so the editor stops at its first read with the cursor just placed.
    EXPECT_TRUE(session.edit()) << c.what;
    EXPECT_EQ(hm.screen.row(), c.row) << c.what;
    EXPECT_EQ(hm.screen.col(), 6) << c.what;
    EXPECT_TRUE(hm.screen.cursorShown()) << c.what;
  }
}

TEST(LogEditor, MovementTable) {
  using enum LogKey;
  // Positions are entry and field, counted from 1. Right, Left, Tab and Shift+Tab treat the 9 by
  // 10 fields as one ring, so {1, 10} leads to {2, 1} and {9, 10} back to {1, 1}. Up and Down wrap
  // within the same field, and Enter goes to the first field of the next entry. The save, help,
  // options and Esc keys must give the position back unchanged.
  const struct {
    LogPosition from;
    LogKey key;
    LogPosition to;
  } cases[] = {
      {{1, 1}, Right, {1, 2}},    {{1, 10}, Right, {2, 1}}, {{9, 10}, Right, {1, 1}},
      {{4, 3}, Tab, {4, 4}},      {{9, 10}, Tab, {1, 1}},   {{1, 2}, Left, {1, 1}},
      {{2, 1}, Left, {1, 10}},    {{1, 1}, Left, {9, 10}},  {{1, 1}, TabLeft, {9, 10}},
      {{5, 7}, Enter, {6, 1}},    {{9, 7}, Enter, {1, 1}},  {{5, 7}, Down, {6, 7}},
      {{9, 7}, Down, {1, 7}},     {{5, 7}, Up, {4, 7}},     {{1, 7}, Up, {9, 7}},
      {{5, 7}, Home, {5, 1}},     {{5, 7}, End, {5, 10}},   {{5, 7}, CtrlHome, {1, 1}},
      {{5, 7}, CtrlEnd, {9, 10}}, {{5, 7}, CtrlS, {5, 7}},  {{5, 7}, F1, {5, 7}},
      {{5, 7}, F2, {5, 7}},       {{5, 7}, Esc, {5, 7}},
  };
  for (const auto& c : cases) {
    const LogPosition to = moveOnKey(c.from, c.key);
    EXPECT_EQ(to, c.to) << "(" << c.from.entry << "," << c.from.field << ") " << static_cast<int>(c.key)
                        << " gave (" << to.entry << "," << to.field << ")";
  }
}

TEST(LogEditor, KeysMoveTheCursorOverTheForm) {
  // Within a field the arrows go cell by cell. From column 72 two Rights reach column 74, the last
  // cell of the triglyceride, and the third leaves the field. A field entered from the right is
  // entered at its first cell, so Left from entry 1's month lands on 72 and not on 74.
  const struct {
    const char* what;
    std::vector<std::string> keys;
    Cursor at;
  } cases[] = {
      {"Right at the last cell of entry 9's triglyceride wraps to entry 1's month",
       {keys::CtrlEnd, keys::Right, keys::Right, keys::Right},
       {7, 6}},
      {"Left at the first cell of entry 1's month wraps to entry 9's triglyceride", {keys::Left}, {23, 72}},
      {"Shift+Tab from the first field", {keys::ShiftTab}, {23, 72}},
      {"Tab over the date", {keys::Tab, keys::Tab, keys::Tab}, {7, 17}},
      {"Left inside a field moves within it, then into the field before",
       {keys::Tab, keys::Right, keys::Left, keys::Left},
       {7, 6}},
      {"End goes to the first cell of the triglyceride", {keys::Down, keys::End}, {9, 72}},
      {"Home goes back to the month", {keys::Down, keys::End, keys::Home}, {9, 6}},
      {"Enter goes to the next line's month", {keys::Tab, keys::Tab, keys::Enter}, {9, 6}},
      {"Up from entry 1 goes to entry 9, same field", {keys::Tab, keys::Up}, {23, 9}},
      {"Ctrl+Home", {keys::CtrlEnd, keys::CtrlHome}, {7, 6}},
      {"unnamed extended keys do nothing", {keys::F3, keys::PageUp, keys::extended(keys::kInsert)}, {7, 6}},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, {});
    for (const auto& key : c.keys) hm.keyboard.press(key);
    EXPECT_TRUE(session.edit()) << c.what;
    EXPECT_EQ(hm.screen.row(), c.at.row) << c.what;
    EXPECT_EQ(hm.screen.col(), c.at.col) << c.what;
    // Moving about must not count as a change, or Esc would ask about unsaved work that does not
    // exist.
    EXPECT_FALSE(session.state.logChanged) << c.what;
  }
}

TEST(LogEditor, TypingMovesOnByItself) {
  HeadlessMachine hm;
  test::LogSession session(hm, {});
  // Three Tabs go from the month over day and year to the age.
  hm.keyboard.press(keys::Tab);
  hm.keyboard.press(keys::Tab);
  hm.keyboard.press(keys::Tab);
  // The age has three cells, so the third digit fills it and carries the cursor into the next
  // field.
  hm.keyboard.type("123");
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(hm.screen.row(), 7);
  EXPECT_EQ(hm.screen.col(), 24);  // the weight field, without a further key
  EXPECT_EQ(hm.text(7, 17, 3), "123");
  EXPECT_EQ(hm.screen.attrAt(7, 19), makeAttribute(15, 1));
  EXPECT_EQ(session.state.table.entry(1).field(log_field::kAge), "123");
  EXPECT_TRUE(session.state.logChanged);

  // A whole line typed straight through ends on the next line's month.
  HeadlessMachine whole;
  test::LogSession line(whole, {});
  // The 29 characters fill the fields exactly: 2 + 2 + 4 for the date and seven fields of 3. The
  // blanks in " 72" and " 80" have to be typed, because each takes up a cell.
  whole.keyboard.type("01152020042170 72120 80200150");
  EXPECT_TRUE(line.edit());
  EXPECT_EQ(line.state.table.entry(1).bytes(), "01152020042170 72120 80200150");
  EXPECT_EQ(cursorOf(whole).row, 9);
  EXPECT_EQ(cursorOf(whole).col, 6);
  EXPECT_EQ(whole.row(7), "   ║ 01-15-2020│042 │  170  │  72  │  120   │    80   │    200    │    150     ║");
}

TEST(LogEditor, EditingKeysInAField) {
  // Entry 1's age shows "041"; each case starts on its first cell.
  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* shown;
    int col;
    bool changed;
  } cases[] = {
      {"Backspace in the first cell blanks it and stays", {keys::Backspace}, " 41", 17, true},
      {"Backspace after a move blanks the cell before",
       {keys::Right, keys::Right, keys::Backspace},
       "0 1",
       18,
       true},
      {"Delete in the first cell shifts the rest left", {keys::Delete}, "41 ", 17, true},
      {"Delete in the last cell blanks it", {keys::Right, keys::Right, keys::Delete}, "04 ", 19, true},
      {"a blank is typed like a digit", {" "}, " 41", 18, true},
      {"Backspace over a blank still counts as a change",
       {keys::Right, keys::Backspace, keys::Backspace},
       " 41",
       17,
       true},
      {"letters, signs and control codes are ignored",
       {"a", "Z", "-", "+", "\x01", keys::F3},
       "041",
       17,
       false},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, test::sampleEntries(1));
    // With one entry filled the editor starts on entry 2, so Ctrl+Home is needed to get back to
    // entry 1 before the Tabs.
    pressKeys(hm, {keys::CtrlHome, keys::Tab, keys::Tab, keys::Tab});
    for (const auto& key : c.keys) hm.keyboard.press(key);
    EXPECT_TRUE(session.edit()) << c.what;
    EXPECT_EQ(hm.text(7, 17, 3), c.shown) << c.what;
    EXPECT_EQ(hm.screen.col(), c.col) << c.what;
    EXPECT_EQ(session.state.logChanged, c.changed) << c.what;
  }
}

TEST(LogEditor, EscWithoutChangesLeavesAtOnce) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(2));
  // The letter is ignored and Up only moves, so nothing has changed when Esc comes.
  pressKeys(hm, {"x", keys::Up, keys::Esc});
  EXPECT_FALSE(session.edit());
  EXPECT_EQ(session.exit, LogEditorExit::NothingUnsaved);
  // The rule between two entries is intact on row 14, where the warning would have put its text.
  EXPECT_EQ(hm.text(14, 15, 43), "─┼────┼───────┼──────┼────────┼─────────┼──");
}

TEST(LogEditor, EscAfterAChangeAsksFirst) {
  HeadlessMachine hm;
  test::LogSession session(hm, {});
  // The month is already blank in this empty log, yet Backspace on it is enough to bring up the
  // warning.
  pressKeys(hm, {keys::Backspace, keys::Esc});
  // The keys run out inside the warning, so the checks below see it on the screen.
  EXPECT_TRUE(session.edit());
  // The help lines at the top and bottom are blanked while the warning is up, since their keys do
  // not apply there.
  EXPECT_EQ(hm.row(1), std::string(80, ' '));
  EXPECT_EQ(hm.row(25), std::string(80, ' '));
  EXPECT_EQ(hm.text(10, 15, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(11, 15, 43), "║             W A R N I N G               ║");
  EXPECT_EQ(hm.text(13, 15, 43), "╠═════════════════════════════════════════╣");
  EXPECT_EQ(hm.text(14, 15, 43), "║  You are about to exit the Vital Signs  ║");
  EXPECT_EQ(hm.text(15, 15, 43), "║  Log. Your changes have not been saved. ║");
  EXPECT_EQ(hm.text(19, 15, 43), "╚══[Esc-Cancel]               [◄─┘ Exit]══╝");
  EXPECT_EQ(hm.screen.attrAt(11, 15), makeAttribute(7, 4));   // slot 6 on slot 23
  EXPECT_EQ(hm.screen.attrAt(19, 19), makeAttribute(15, 4));  // "Esc-"
  EXPECT_EQ(hm.screen.attrAt(19, 23), makeAttribute(14, 4));  // "Cancel"
  EXPECT_EQ(hm.screen.attrAt(19, 50), makeAttribute(14, 4));  // "Exit"
  EXPECT_EQ(hm.screen.attrAt(12, 58), 0x00);                  // shadow
  EXPECT_EQ(hm.screen.attrAt(20, 17), 0x00);
  EXPECT_FALSE(hm.screen.cursorShown());

  // Exit drops the change: the editor ends.
  HeadlessMachine exit;
  test::LogSession leaving(exit, {});
  // F1 and the letter do nothing in the warning; Enter is the key that leaves.
  pressKeys(exit, {keys::Backspace, keys::Esc, keys::F1, "x", keys::Enter});
  EXPECT_FALSE(leaving.edit());
  EXPECT_EQ(leaving.exit, LogEditorExit::ChangesDropped);
}

TEST(LogEditor, CancelInTheWarningRepaintsTheScreenAndGoesOnInTheSameField) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(7));
  // Entry 5's pulse, blanked by Delete, then Esc and Esc-Cancel.
  pressKeys(hm, {keys::Up, keys::Up, keys::Up, keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab,
                 keys::Delete, keys::Delete, keys::Delete, keys::Esc, keys::Esc});
  EXPECT_TRUE(session.edit());
  // Three Ups, five Tabs and three Deletes are keys 0 to 10, so picture 11 is taken before the
  // first Esc. The second Esc is key 12, and picture 13 belongs to the read that finds no more
  // keys.
  const test::ScreenShot& beforeEsc = session.beforeKey(11);
  const test::ScreenShot& afterCancel = session.beforeKey(13);
  // Comparing the whole screen covers the area under the box and its shadow as well as the blanked
  // rows 1 and 25.
  EXPECT_EQ(afterCancel.cells, beforeEsc.cells);
  EXPECT_EQ(afterCancel.row, 15);
  EXPECT_EQ(afterCancel.col, 31);
  EXPECT_TRUE(afterCancel.cursorShown);
  EXPECT_EQ(hm.text(15, 31, 3), "   ");
  EXPECT_EQ(session.state.table.entry(5).field(log_field::kPulse), "   ");
  // Cancelling is not a way out, so no exit reason may be set.
  EXPECT_FALSE(session.exit.has_value());
}

TEST(LogEditor, WhatWasTypedBeforeEscStaysInTheTable) {
  HeadlessMachine hm;
  test::LogSession session(hm, {});
  // The first Esc raises the warning, the second cancels it, and Ctrl+S then saves what was typed
  // before.
  pressKeys(hm, {"0", keys::Esc, keys::Esc, keys::CtrlS});
  EXPECT_TRUE(session.edit());
  EXPECT_EQ(session.state.table.entry(1).field(log_field::kMonth), "0 ");
  // The log area starts at byte 513 of the record, and entry 1's month is its first two bytes.
  EXPECT_EQ(hm.readFile("kov.db2").substr(513, 2), "0 ");
  EXPECT_TRUE(session.state.logSaved);
}

TEST(LogEditor, CtrlSSavesAndEditingGoesOnInTheSameField) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(2));
  pressKeys(hm, {"7", keys::CtrlS});
  EXPECT_TRUE(session.edit());
  // Two entries are filled, so editing starts on entry 3. Typing "7" moves one cell on, but after
  // the save the field is entered again at its first cell, column 6.
  EXPECT_EQ(hm.screen.row(), 11);
  EXPECT_EQ(hm.screen.col(), 6);
  // Entry 3 begins after two entries of 29 bytes, at 513 + 58 = 571.
  EXPECT_EQ(hm.readFile("kov.db2").substr(513 + 2 * 29, 2), "7 ");
  EXPECT_FALSE(session.state.logChanged);
  EXPECT_EQ(hm.text(25, 3, 13), "Esc-Prev Menu");

  // Nothing changed since the save: Esc leaves without asking.
  HeadlessMachine again;
  test::LogSession saved(again, {});
  pressKeys(again, {"7", keys::CtrlS, keys::Esc});
  EXPECT_FALSE(saved.edit());
}

TEST(LogEditor, AFailedSaveLeavesTheChangeUnsaved) {
  HeadlessMachine hm;
  test::LogSession session(hm, {});
  // Cut short after the session has loaded its record, so that the save is what fails and not the
  // start.
  std::filesystem::resize_file(hm.file("kov.db2"), 10);
  pressKeys(hm, {"7", keys::CtrlS, keys::Esc});
  // The failed save leaves logChanged set, so Esc ends in the warning, where the keys run out.
  EXPECT_TRUE(session.edit());
  EXPECT_TRUE(session.state.logChanged);
  EXPECT_FALSE(session.state.logSaved);
  EXPECT_EQ(hm.text(14, 15, 43), "║  You are about to exit the Vital Signs  ║");
}

TEST(LogEditor, HelpAndBackToTheSameField) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(3));
  pressKeys(hm, {keys::Tab, "5", keys::F1, keys::Down, keys::Esc});
  EXPECT_TRUE(session.edit());
  // Cells run row by row from 0, so this index is row 3, column 3, the first character of the help
  // window. Picture 4 comes after Down and before Esc closes the box.
  EXPECT_EQ(session.beforeKey(4).cells.at(2 * 80 + 2).ch, 'o');  // "of your vital signs" after one Down
  const test::ScreenShot& beforeHelp = session.beforeKey(2);
  const test::ScreenShot& afterHelp = session.beforeKey(5);
  // The cells must match, but the cursor need not: typing "5" had moved it one cell on, and
  // closing the help puts it back at the first cell of the day, column 9.
  EXPECT_EQ(afterHelp.cells, beforeHelp.cells);
  EXPECT_EQ(afterHelp.row, 13);
  EXPECT_EQ(afterHelp.col, 9);
  EXPECT_TRUE(afterHelp.cursorShown);
  EXPECT_EQ(hm.text(13, 9, 2), "5 ");
}

}  // namespace
}  // namespace kov
