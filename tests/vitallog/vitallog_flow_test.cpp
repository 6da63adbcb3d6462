// The program from start-up to the next program: the mode letter, and what
// each way out leaves in kov.ovl and kov.db2.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/handoff.h"
#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;
using test::pressKeys;

// kov.ovl as the menu program might have written it: not in our write form,
// so that any rewrite shows.
const std::string kMenuHandoff = "\"1\",\"l\",\"\",1,\"Doe, Jane\",4\n";

// The whole text is compared and case matters, so "L", "ll" and an empty mode all lead to the
// entry selection. No keys are queued, so each run stops at its first read with the chosen mode's
// screen showing.
TEST(VitalLogFlow, OnlyTheLetterLSelectsLogEditing) {
  const struct {
    const char* mode;
    bool editing;
  } cases[] = {{"l", true}, {"L", false}, {"p", false}, {"", false}, {"ll", false}};
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::writeLogFiles(hm, c.mode, test::sampleEntries(1));
    EXPECT_EQ(test::runVitalLogProgram(hm).end, RunResult::End::KeysExhausted) << c.mode;
    EXPECT_EQ(hm.text(1, 3, 7) == "F1-Help", c.editing) << c.mode;
    EXPECT_EQ(hm.text(2, 7, 16) == "Select the entry", !c.editing) << c.mode;
    EXPECT_EQ(hm.screen.cursorShown(), c.editing) << c.mode;
  }
}

TEST(VitalLogFlow, LeavingWithoutASaveLeavesKovOvlAsTheMenuWroteIt) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
  } cases[] = {
      {"Esc at once", {keys::Esc}},
      {"typed, then Exit in the warning", {"1", "2", keys::Esc, keys::Enter}},
      {"cleared, then Exit in the warning",
       {keys::F2, keys::Down, keys::Enter, keys::Enter, keys::Esc, keys::Enter}},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::writeLogFiles(hm, "l", test::sampleEntries(2));
    // This replaces the hand-off that writeLogFiles has just written, so it has to come after that
    // call. The data file is read next, as the state that must survive the run.
    hm.writeFile("kov.ovl", kMenuHandoff);
    const std::string db2 = hm.readFile("kov.db2");
    for (const auto& key : c.keys) hm.keyboard.press(key);
    const RunResult result = test::runVitalLogProgram(hm);
    EXPECT_EQ(result.end, RunResult::End::Replaced) << c.what;
    EXPECT_EQ(result.program, "vorn") << c.what;
    EXPECT_EQ(hm.readFile("kov.ovl"), kMenuHandoff) << c.what;
    EXPECT_EQ(hm.readFile("kov.db2"), db2) << c.what;
  }
}

// A hand-off is rewritten with "v" in its third field and a CR LF line end, while the other values
// stay, including the name with a comma inside its quotes.
TEST(VitalLogFlow, AfterSavesKovOvlIsRewrittenWithTheSavedMark) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "l", {});
  hm.writeFile("kov.ovl", kMenuHandoff);
  // The 29 characters fill one complete entry: 01, 15, 2020, 042, 170, " 72", 120, " 80", 200 and
  // 150.
  hm.keyboard.type("01152020042170 72120 80200150");
  pressKeys(hm, {keys::CtrlS, keys::Up, keys::Up, "9", keys::CtrlS, keys::Esc});
  const RunResult result = test::runVitalLogProgram(hm);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.readFile("kov.ovl"), "\"1\",\"l\",\"v\",1,\"Doe, Jane\",4\r\n");
  EXPECT_EQ(hm.readFile("kov.db2").substr(513, 29), "01152020042170 72120 80200150");
  // The two Ups end in the ninth entry, whose bytes start at 513 + 8 * 29 = 745. The single digit
  // is stored padded to the field's width of two.
  EXPECT_EQ(hm.readFile("kov.db2").substr(513 + 8 * 29, 2), "9 ");
}

TEST(VitalLogFlow, AFailedSaveDoesNotMarkTheHandoff) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "l", {});
  hm.writeFile("kov.ovl", kMenuHandoff);
  // After the failed save the change is still unsaved, so Esc brings up the exit warning and Enter
  // is needed to leave.
  pressKeys(hm, {"1", keys::CtrlS, keys::Esc, keys::Enter});
  const RunResult result = test::runVitalLogProgram(hm, [&](Suite&) {
    // A directory in place of the data file makes the save fail. The swap waits until start-up is
    // over, so that start-up still finds the real file.
    std::filesystem::remove(hm.file("kov.db2"));
    std::filesystem::create_directory(hm.file("kov.db2"));
  });
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.readFile("kov.ovl"), kMenuHandoff);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
}

// The run ends at the request for the disk, which waits for a key, so the result is KeysExhausted
// and not Replaced. The files are on drive B, and both the saved entry and the "v" mark must
// already be there by then.
TEST(VitalLogFlow, FromDriveATheWayBackAsksForTheProgramDisk) {
  HeadlessMachine hm;
  hm.runFromDriveA(true);
  test::writeMembers(hm, {test::recordWithLog({}, {})}, "B/kov.db2");
  test::writeHandoffFile(hm, test::handoffFor("l", 1, 0), "B/kov.ovl");
  pressKeys(hm, {"3", keys::CtrlS, keys::Esc});
  const RunResult result = test::runVitalLogProgram(hm);
  EXPECT_EQ(result.end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(8, 23, 34), "I N S E R T   I N   D R I V E   A:");
  EXPECT_EQ(parseHandoff(hm.readFile("B/kov.ovl")).text3, "v");
  EXPECT_EQ(hm.readFile("B/kov.db2").substr(513, 2), "3 ");
}

}  // namespace
}  // namespace kov
