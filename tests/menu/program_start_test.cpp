// Starting the programs from the menu, and coming back to it.
#include <gtest/gtest.h>

#include "menu/demo_folder.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

// Member 1 has a complete log entry, member 2 none.
void twoMembers(HeadlessMachine& hm) {
  // The order of the records gives their numbers, Smith 1 and Jones 2, and the tests below use
  // these numbers in their hand-offs.
  MemberRecord smith = test::makeRecord({'r', "Smith", "Anna", 'f', 5, 6});
  smith.setLogArea(logEntryBytes({3, 1, 2024, 40, 150, 70, 120, 80, 190, 120}));
  MemberRecord jones = test::makeRecord({'w', "Jones", "Bo", 'm', 6, 1});
  // Jones's one entry lacks its triglyceride: not complete.
  jones.setLogArea(logEntryBytes({3, 1, 2024, 40, 150, 70, 120, 80, 190, 120}).substr(0, 26));
  test::writeMembers(hm, {smith, jones});
  test::writeSettingsFile(hm, "1", "1");
}

// Writes the hand-off that a log run would leave. The record goes in twice, as a number and as the
// text that names the chosen member. The name is not checked against the record, so a test can
// pass one that disagrees.
void chosen(HeadlessMachine& hm, int record, const std::string& name) {
  test::writeHandoffFile(
      hm, test::menuHandoffFor("l", static_cast<std::int16_t>(record), name, std::to_string(record)));
}

// A guest's estimate goes out with record 0 and the guest's name, while the chosen member's text
// stays "1", so the choice survives the guest. In the last case the bar starts on the vital signs
// log, because the earlier hand-off has mode l, and one Down moves it to the precise analysis.
TEST(ProgramStart, EachProgramGetsItsHandoff) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* program;
    HandoffState handoff;
  } cases[] = {
      {"estimate for the member",
       {"e", keys::Enter},
       "estimate",
       test::menuHandoffFor("e", 1, "Smith, Anna", "1")},
      {"estimate for a guest",
       {"E", keys::Down, keys::Enter, "Pat Guest", keys::Enter},
       "estimate",
       test::menuHandoffFor("e", 0, "Pat Guest", "1")},
      {"vital signs log", {"v"}, "vitallog", test::menuHandoffFor("l", 1, "Smith, Anna", "1")},
      {"precise analysis", {"p"}, "vitallog", test::menuHandoffFor("p", 1, "Smith, Anna", "1")},
      {"by the bar", {keys::Down, keys::Enter}, "vitallog", test::menuHandoffFor("p", 1, "Smith, Anna", "1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    twoMembers(hm);
    // This name disagrees with record 1. The member cases expect "Smith, Anna", so the name must
    // come from the member's record and not from the earlier hand-off.
    chosen(hm, 1, "old name");
    test::pressKeys(hm, c.keys);
    const RunResult result = test::runMenuOn(hm);
    // Replaced is the end of a run that gave way to a program; a menu left by the user ends as
    // Returned.
    EXPECT_EQ(result.end, RunResult::End::Replaced);
    EXPECT_EQ(result.program, c.program);
    EXPECT_EQ(hm.readFile("kov.ovl"), formatHandoff(c.handoff));
  }
}

TEST(ProgramStart, AGuestEstimateNeedsNoMember) {
  HeadlessMachine hm;
  twoMembers(hm);
  // Nothing chosen: the name box comes at once; the name is kept as typed,
  // without the blanks around it.
  test::pressKeys(hm, {"e", keys::Enter, "  Kim", keys::Enter});
  const RunResult result = test::runMenuOn(hm);
  EXPECT_EQ(result.program, "estimate");
  // Record 0 stands for a guest, and the chosen member's text is empty because nobody was chosen
  // before.
  EXPECT_EQ(hm.readFile("kov.ovl"), formatHandoff(test::menuHandoffFor("e", 0, "Kim", "")));
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);  // the first Enter, on an empty box

  HeadlessMachine empty;
  twoMembers(empty);
  test::pressKeys(empty, {"e", keys::Enter});
  EXPECT_EQ(test::runMenuOn(empty).end, RunResult::End::KeysExhausted);
  EXPECT_NE(test::noticeRow(empty).find("Guest's name: type the guest's name"), std::string::npos);
  // Asking for the name writes nothing: a refused empty name leaves no hand-off for a program to
  // read.
  EXPECT_FALSE(std::filesystem::exists(empty.file("kov.ovl")));
}

TEST(ProgramStart, WhatTheProgramsNeedIsThereFirst) {
  const struct {
    const char* what;
    int chosenMember;
    std::string key;
    const char* message;
  } cases[] = {
      {"log without a member", 0, "v", "Choose a member first: Members"},
      {"analysis without a member", 0, "p", "Choose a member first: Members"},
      {"analysis of a log without a complete entry", 2, "p",
       "No complete log entry yet - fill one in the Vital signs log first"},
  };
  // The first two cases fail for want of a chosen member. In the third, Jones is chosen and has a
  // log entry, but an incomplete one does not count for the analysis.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    twoMembers(hm);
    if (c.chosenMember > 0) chosen(hm, c.chosenMember, "Jones, Bo");
    // Read before the key is pressed, so that the later comparison shows a refused start leaving
    // the hand-off as it was.
    const std::string handoffBefore = hm.readFile("kov.ovl");
    hm.keyboard.press(c.key);
    EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
    EXPECT_NE(test::noticeRow(hm).find(c.message), std::string::npos) << test::noticeRow(hm);
    EXPECT_EQ(hm.readFile("kov.ovl"), handoffBefore);
    EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  }
}

TEST(ProgramStart, AProgramThatCannotStartIsToldAndTheMenuGoesOn) {
  HeadlessMachine hm;
  twoMembers(hm);
  chosen(hm, 1, "Smith, Anna");
  hm.launcher.missing = {"vitallog"};
  // The Up after the failed start is there to take the message away, so this run shows an empty
  // notice row.
  test::pressKeys(hm, {"v", keys::Up});
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  // The refusal stays until the next key; the menu still answers keys.
  EXPECT_EQ(test::noticeRow(hm), std::string(80, ' '));
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_NE(hm.row(10).find("Estimated fitness analysis"), std::string::npos);

  HeadlessMachine once;
  twoMembers(once);
  chosen(once, 1, "Smith, Anna");
  once.launcher.missing = {"vitallog"};
  // Without a second key the message is still on the notice row when the run ends.
  once.keyboard.press("v");
  test::runMenuOn(once);
  EXPECT_NE(test::noticeRow(once).find("Program not started: vitallog: not found"), std::string::npos);
}

TEST(MenuReturn, TheSavedMarkIsShownOnceAndCleared) {
  HeadlessMachine hm;
  twoMembers(hm);
  HandoffState back = test::menuHandoffFor("l", 1, "Smith, Anna", "1");
  // A "v" in text3 is the mark for a saved log; the menu turns it into the notice.
  back.text3 = "v";
  test::writeHandoffFile(hm, back);
  test::runMenuOn(hm);
  EXPECT_NE(test::noticeRow(hm).find("The vital signs log of Smith, Anna was saved"), std::string::npos);
  EXPECT_NE(hm.row(1).find("Runner: Smith, Anna"), std::string::npos);
  // The same state without its mark is first the expected file, which shows that the other fields
  // survive the clearing, and then the input of the second start.
  back.text3 = "";
  EXPECT_EQ(hm.readFile("kov.ovl"), formatHandoff(back));

  // The next start says nothing of it.
  HeadlessMachine again;
  twoMembers(again);
  test::writeHandoffFile(again, back);
  test::runMenuOn(again);
  EXPECT_EQ(test::noticeRow(again), std::string(80, ' '));
}

// Two fields work independently: the chosen member's text decides the title line and the mode
// letter decides where the bar starts. After a guest's estimate with text "1", record 0 is passed
// over and Smith is still chosen. Record 9 of a file of two chooses nobody, yet mode l still puts
// the bar on the log.
TEST(MenuReturn, TheMemberOfTheLastProgramIsChosen) {
  const struct {
    const char* what;
    HandoffState handoff;
    const char* titleLine;  // what row 1 shows from column 47 on
    const char* pointed;    // the main-menu line the bar starts on
  } cases[] = {
      {"after the log", test::menuHandoffFor("l", 2, "Jones, Bo", "2"), "Walker: Jones, Bo",
       "Vital signs log"},
      {"after the analysis", test::menuHandoffFor("p", 2, "Jones, Bo", "2"), "Walker: Jones, Bo",
       "Precise fitness analysis"},
      {"after a guest's estimate", test::menuHandoffFor("e", 0, "Pat", "1"), "Runner: Smith, Anna",
       "Estimated fitness analysis"},
      {"after a guest's estimate with nobody chosen", test::menuHandoffFor("e", 0, "Pat", ""),
       "No member chosen", "Estimated fitness analysis"},
      {"a record beyond the file", test::menuHandoffFor("l", 9, "Gone", "9"), "No member chosen",
       "Vital signs log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    twoMembers(hm);
    test::writeHandoffFile(hm, c.handoff);
    test::runMenuOn(hm);
    // The text is cut to the length of the expected title, so whatever follows it in the row does
    // not matter.
    EXPECT_EQ(hm.text(1, 47, 33).substr(0, std::string(c.titleLine).size()), c.titleLine);
    int barRow = 0;  // black on grey in scheme A
    // The main-menu lines stand on every second row. The scan starts at 8, so 0 can mean that no
    // bar was found; the estimate's line, for example, gives 10.
    for (int row = 8; row <= 16; row += 2) {
      if (hm.screen.attrAt(row, 24) == makeAttribute(0, 7)) barRow = row;
    }
    // Stops here when there is no bar, since row 0 would then be searched for the line.
    ASSERT_NE(barRow, 0);
    EXPECT_NE(hm.row(barRow).find(c.pointed), std::string::npos);
  }
}

TEST(MenuLeave, EscAsksAndEnterLeaves) {
  HeadlessMachine hm;
  twoMembers(hm);
  hm.keyboard.press(keys::Esc);
  hm.keyboard.press(keys::Enter);
  const RunResult result = test::runMenuOn(hm);
  EXPECT_EQ(result.end, RunResult::End::Returned);
  EXPECT_EQ(result.status, 0);

  HeadlessMachine stays;
  twoMembers(stays);
  // Esc is no yes to the question: after three of them and an n the menu is still waiting for
  // keys.
  test::pressKeys(stays, {keys::Esc, keys::Esc, keys::Esc, "n"});
  EXPECT_EQ(test::runMenuOn(stays).end, RunResult::End::KeysExhausted);
  EXPECT_NE(stays.row(5).find("M A I N   M E N U"), std::string::npos);
}

}  // namespace
}  // namespace kov
