// The menu's start in its data folder: first run, damaged files, drive A.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

// Runs the menu over a data folder prepared on a headless machine, then compares the files left on
// disk and the text on the screen with what the start should do. Keys are queued before the run,
// so a test without keys stops at the first screen that waits for one. Tests that need the exit
// message call runMenu inside hm.run and keep its ProgramEnd; the others use test::runMenuOn. This
// settings line has "2" as its fourth item where new settings have "1", so a rewritten file would
// differ from it.
const std::string kSettings = "\"1\",\"2\",\"3\",\"2\",\"1\"\r\n";

// Esc at the message about an unfinished last record changes nothing.
TEST(DataFolder, AMemberFileThatIsNotWholeRecordsIsLeftAloneOnEsc) {
  const struct {
    const char* what;
    std::size_t size;
  } cases[] = {{"one byte short", MemberRecord::kSize - 1}, {"one byte over", 2 * MemberRecord::kSize + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    const std::string damaged(c.size, 'q');
    hm.writeFile("kov.db2", damaged);
    hm.keyboard.press("m");  // typed at the message: no way into the menu
    hm.keyboard.press(keys::F2);
    hm.keyboard.press(keys::Esc);
    ProgramEnd end;
    const RunResult result = hm.run([&](Machine& m) {
      end = runMenu(m);
      return end.status;
    });
    EXPECT_EQ(result.end, RunResult::End::Returned);
    EXPECT_EQ(end.status, 2);
    EXPECT_NE(end.message.find("kov.db2 holds " + std::to_string(c.size) +
                               " bytes: " + std::to_string(c.size / 774) + " whole member record"),
              std::string::npos);
    EXPECT_NE(end.message.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(hm.readFile("kov.db2"), damaged);
    EXPECT_FALSE(std::filesystem::exists(hm.file("kov.cnf")));  // a first run makes nothing here
    EXPECT_FALSE(std::filesystem::exists(hm.file("kov.ovl")));
  }
}

TEST(DataFolder, TheMessageSaysWhatIsWrongAndWhereTheWholeFileWillBeKept) {
  HeadlessMachine hm;
  hm.writeFile("kov.cnf", kSettings);
  hm.writeFile("kov.db2.before-repair", "an older repair");
  hm.writeFile("kov.db2", std::string(1000, ' '));
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_NE(hm.row(6).find("kov.db2 ends in an unfinished record"), std::string::npos);
  std::string panel;
  for (int row = 7; row <= 16; ++row) panel += hm.row(row);
  EXPECT_NE(panel.find("kov.db2 holds 1000 bytes: 1 whole member record and 226"), std::string::npos)
      << panel;
  EXPECT_NE(panel.find("kov.db2.before-repair-2"), std::string::npos) << panel;
  EXPECT_NE(hm.row(25).find("Esc-Exit"), std::string::npos);
  EXPECT_NE(hm.row(25).find("Keep a copy and repair"), std::string::npos);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
}

// Enter keeps the whole file beside kov.db2 and cuts the unfinished record
// off; the members before it are all there.
TEST(DataFolder, EnterKeepsTheWholeFileAndCutsTheUnfinishedRecord) {
  HeadlessMachine hm;
  hm.writeFile("kov.cnf", kSettings);
  const std::string whole =
      test::makeRecord({'r', "Able", "Ann"}).bytes() + test::makeRecord({'w', "Baker", "Bea"}).bytes();
  const std::string damaged = whole + test::makeRecord({'c', "Carter", "Cy"}).bytes().substr(0, 300);
  hm.writeFile("kov.db2", damaged);
  std::filesystem::permissions(hm.file("kov.db2"), std::filesystem::perms(0600));
  hm.keyboard.press(keys::Enter);
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.readFile("kov.db2"), whole);
  EXPECT_EQ(hm.readFile("kov.db2.before-repair"), damaged);
  EXPECT_EQ(std::filesystem::status(hm.file("kov.db2.before-repair")).permissions(),
            std::filesystem::perms(0600));  // as private as the file it copies
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += hm.row(row);
  EXPECT_NE(screen.find("Unfinished record cut off; the whole file is kept as kov.db2.before-repair "),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("M A I N   M E N U"), std::string::npos);
}

TEST(DataFolder, AMemberFileThatCannotBeReadIsLeftAlone) {
  HeadlessMachine hm;
  hm.writeFile("kov.cnf", kSettings);
  // A directory under the member file's name exists but cannot be read as records, whatever rights
  // the test runs with.
  std::filesystem::create_directory(hm.file("kov.db2"));
  hm.keyboard.press(keys::Esc);
  ProgramEnd end;
  hm.run([&](Machine& m) {
    end = runMenu(m);
    return end.status;
  });
  EXPECT_EQ(end.status, 2);
  EXPECT_NE(end.message.find("kov.db2 is not a regular file. Nothing was changed."), std::string::npos)
      << end.message;
  EXPECT_TRUE(std::filesystem::is_directory(hm.file("kov.db2")));
  EXPECT_EQ(hm.readFile("kov.cnf"), kSettings);
}

// A kov.cnf that cannot be used: Esc leaves it, Enter writes a new one.
void expectReplacedOnlyWhenAsked(const std::string& damaged, const char* problem) {
  HeadlessMachine hm;
  // The member file is whole, so the message can only be about the settings.
  test::writeMembers(hm, {test::makeRecord({})});
  hm.writeFile("kov.cnf", damaged);
  // A key that is no answer comes first; it must neither close the message nor count as consent.
  hm.keyboard.press("x");
  hm.keyboard.press(keys::Esc);
  ProgramEnd end;
  hm.run([&](Machine& m) {
    end = runMenu(m);
    return end.status;
  });
  EXPECT_EQ(end.status, 2);
  EXPECT_NE(end.message.find(problem), std::string::npos) << end.message;
  EXPECT_EQ(hm.readFile("kov.cnf"), damaged);

  // A second machine starts from the same damaged file, because the first run has already ended
  // with Esc.
  HeadlessMachine asked;
  test::writeMembers(asked, {test::makeRecord({})});
  asked.writeFile("kov.cnf", damaged);
  asked.keyboard.press(keys::Enter);
  EXPECT_EQ(test::runMenuOn(asked).end, RunResult::End::KeysExhausted);
  DisplaySettings fresh;
  fresh.fields = {"1", "2", "3", "1", "1"};
  // The expected bytes come from formatDisplaySettings, so the test fixes the values and not the
  // layout of the file.
  EXPECT_EQ(asked.readFile("kov.cnf"), formatDisplaySettings(fresh));
  EXPECT_NE(asked.row(5).find("M A I N   M E N U"), std::string::npos);
}

TEST(DataFolder, ADamagedSettingsFileIsReplacedOnlyWhenTheMemberSaysSo) {
  // Bytes of no text file, with enough commas for five items.
  std::string garbage;
  // 131 is odd, so 256 steps in a row give every byte value once: 7, 138, 13 and so on. 3000 bytes
  // hold at least eleven such rounds and so eleven commas, which means that counting items alone
  // would not reject the file.
  for (int k = 0; k < 3000; ++k) garbage += static_cast<char>((k * 131 + 7) % 256);
  const struct {
    std::string damaged;
    const char* problem;
  } cases[] = {
      {"\"1\",\"2\"\r\n", "kov.cnf holds fewer than the five settings"},
      {garbage, "kov.cnf is not a settings file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    expectReplacedOnlyWhenAsked(c.damaged, c.problem);
  }
}

TEST(DataFolder, MembersWithoutSettingsGetNewSettings) {
  HeadlessMachine hm;
  const MemberRecord record = test::makeRecord({});
  // Only the member file is written. Missing settings are filled in without a question, unlike
  // damaged ones.
  test::writeMembers(hm, {record});
  test::runMenuOn(hm);
  DisplaySettings fresh;
  fresh.fields = {"1", "2", "3", "1", "1"};
  EXPECT_EQ(hm.readFile("kov.cnf"), formatDisplaySettings(fresh));
  EXPECT_EQ(hm.readFile("kov.db2"), record.bytes());
  EXPECT_NE(hm.row(5).find("M A I N   M E N U"), std::string::npos);
}

TEST(DataFolder, FromDriveATheDataLiveOnDriveB) {
  HeadlessMachine hm;
  hm.runFromDriveA(true);
  // Queues the keys that enter the member; nothing runs before runMenuOn.
  test::typeNewMember(hm, {'c', "Rider", "Ray", 'm', 6, 2});
  hm.keyboard.press(keys::Enter);  // choose, back to the main menu
  hm.keyboard.press("v");
  const RunResult result = test::runMenuOn(hm);
  // The run ends because the menu starts another program, not because the keys run out.
  EXPECT_EQ(result.program, "vitallog");
  EXPECT_EQ(hm.readFile("B/kov.db2"), test::makeRecord({'c', "Rider", "Ray", 'm', 6, 2}).bytes());
  EXPECT_TRUE(std::filesystem::exists(hm.file("B/kov.cnf")));
  // The handoff carries "l" although the key was "v", with the new member as number 1.
  EXPECT_EQ(hm.readFile("B/kov.ovl"), formatHandoff(test::menuHandoffFor("l", 1, "Rider, Ray", "1")));
  EXPECT_FALSE(std::filesystem::exists(hm.file("A/kov.db2")));
  EXPECT_FALSE(std::filesystem::exists(hm.file("A/kov.ovl")));
}

}  // namespace
}  // namespace kov
