// Start-up: where the data files are, the member, the settings, and the stops.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/program.h"
#include "core/suite.h"
#include "platform/errors.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using test::handoffFor;
using test::makeRecord;

// Every test begins with two members and readable settings but without a handoff file, which each
// test writes to choose mode and record. Start-up is called directly where the suite is to be
// checked, and through the program runner where the stop and its message matter.
class StartUp : public ::testing::Test {
 protected:
  // Also called in the middle of a test to put back files that a case has damaged. It does not
  // write or remove kov.ovl.
  void SetUp() override {
    test::writeMembers(hm, {makeRecord({'r', "Smith", "Anna"}), makeRecord({'x', "Doe", "Jane"})});
    test::writeSettingsFile(hm, "1", "1");
  }
  // Runs start-up as `program` through the program runner; the flow records the suite.
  ProgramEnd run(Program program, std::optional<Suite>& seen) {
    ProgramEnd end;
    hm.run([&](Machine& m) {
      // The suite is copied out so that it can be looked at after the run. If start-up stops, the
      // flow is not reached and `seen` stays empty.
      end = runSuiteProgram(m, program, [&](Suite& s) { seen.emplace(s); });
      return end.status;
    });
    return end;
  }
  HeadlessMachine hm;
};

TEST_F(StartUp, ReadsTheMemberNamedByTheHandoff) {
  test::writeHandoffFile(hm, handoffFor("l", 2, 4));
  const Suite suite = startUp(hm.machine(), Program::VitalLog);
  EXPECT_EQ(suite.driveLetter, 'C');
  EXPECT_EQ(suite.dataPrefix, "");
  EXPECT_EQ(suite.memberType, 'x');
  // The log joins the last name, a comma and blank, and the whole 15-character first-name field: 3
  // + 2 + 15 = 20. The menu entry's name is padded further, to 25.
  EXPECT_EQ(suite.displayName, "Doe, Jane" + std::string(11, ' '));
  EXPECT_EQ(suite.memberEntry.recordNumber, 2);
  EXPECT_EQ(suite.memberEntry.name, "Doe, Jane" + std::string(16, ' '));
  EXPECT_EQ(suite.titleLabel(), "");
  EXPECT_EQ(suite.selectedEntry, 0);  // only the analysis programs copy item 6
  EXPECT_EQ(startUp(hm.machine(), Program::Analysis).selectedEntry, 4);
}

TEST_F(StartUp, EstimateForAGuestReadsNoRecord) {
  test::writeHandoffFile(hm, handoffFor("e", 0, 0, "Guest Person"));
  // Without the member file a read would fail, so a start-up that succeeds proves that none was
  // tried.
  std::filesystem::remove(hm.file("kov.db2"));
  const Suite suite = startUp(hm.machine(), Program::Estimate);
  EXPECT_FALSE(suite.recordRead);
  EXPECT_EQ(suite.memberType, ' ');
  EXPECT_EQ(suite.displayName, "Guest Person" + std::string(11, ' '));
  EXPECT_EQ(suite.memberEntry.recordNumber, 0);
  EXPECT_EQ(suite.memberEntry.name, "Guest Person" + std::string(13, ' '));
}

TEST_F(StartUp, EstimateWithModeEAndARecordReadsIt) {
  // The same mode with a record number above 0 takes the name from the record, not the one in the
  // handoff.
  test::writeHandoffFile(hm, handoffFor("e", 1, 0, "Ignored"));
  const Suite suite = startUp(hm.machine(), Program::Estimate);
  EXPECT_TRUE(suite.recordRead);
  EXPECT_EQ(suite.displayName, "Smith, Anna            ");
}

// Record 0 is allowed for the estimate with a lower-case "e" only: upper-case "E" stops there, and
// so does "e" in the log. In each case the runner turns the failure into status 2 and a message,
// and the flow does not run.
TEST_F(StartUp, StopsWithTheSystemMessageAtRow10Column25) {
  const struct {
    const char* what;
    std::function<void()> arrange;
    Program program;
    const char* message;
  } cases[] = {
      {"no kov.ovl", [] {}, Program::VitalLog, "File not found: kov.ovl"},
      {"upper-case E with record 0", [&] { test::writeHandoffFile(hm, handoffFor("E", 0)); },
       Program::Estimate, "Bad record number: kov.db2 record 0"},
      {"record 0 in the log", [&] { test::writeHandoffFile(hm, handoffFor("e", 0)); }, Program::VitalLog,
       "Bad record number: kov.db2 record 0"},
      {"record beyond the last", [&] { test::writeHandoffFile(hm, handoffFor("l", 3)); }, Program::Analysis,
       "Bad record number: kov.db2 record 3"},
      {"five items", [&] { hm.writeFile("kov.ovl", "a,l,,1,Jane\r\n"); }, Program::VitalLog,
       "Input past end of file: kov.ovl"},
      {"record number too large", [&] { hm.writeFile("kov.ovl", "a,l,,40000,Jane,1\r\n"); },
       Program::VitalLog, "Overflow: kov.ovl item 4 is 40000, beyond -32768 to 32767"},
      {"the member is the unfinished last record",
       [&] {
         test::writeHandoffFile(hm, handoffFor("l", 3));
         // Two whole records and four stray bytes: the tail does not count as record 3.
         hm.writeFile("kov.db2", hm.readFile("kov.db2") + "torn");
       },
       Program::Analysis, "Bad record number: kov.db2 record 3"},
      {"no kov.db2",
       [&] {
         test::writeHandoffFile(hm, handoffFor("l", 1));
         std::filesystem::remove(hm.file("kov.db2"));
       },
       Program::VitalLog, "File not found: kov.db2"},
  };
  for (const auto& c : cases) {
    // The handoff of the case before would otherwise still be there, and the first case needs it
    // absent.
    std::filesystem::remove(hm.file("kov.ovl"));
    c.arrange();
    std::optional<Suite> seen;
    const ProgramEnd end = run(c.program, seen);
    EXPECT_EQ(end.status, 2) << c.what;
    EXPECT_EQ(end.message, c.message) << c.what;
    EXPECT_FALSE(seen.has_value()) << c.what;
    EXPECT_EQ(hm.text(10, 25, static_cast<int>(std::strlen(c.message))), c.message) << c.what;
    // Needed because cases add a tail to kov.db2 or delete it; a later case would then fail for
    // the wrong reason.
    SetUp();  // a fresh kov.db2 for the next case
  }
}

TEST_F(StartUp, RunningFromDriveAReadsTheDataFromDriveB) {
  const auto b = hm.runFromDriveA(true);
  // All three data files go to B, so a start-up that looked for any of them on A would not find
  // it.
  std::filesystem::rename(hm.file("kov.db2"), b / "kov.db2");
  std::filesystem::rename(hm.file("kov.cnf"), b / "kov.cnf");
  test::writeHandoffFile(hm, handoffFor("l", 1), "B/kov.ovl");
  const Suite suite = startUp(hm.machine(), Program::VitalLog);
  EXPECT_EQ(suite.driveLetter, 'A');
  EXPECT_EQ(suite.dataPrefix, "b:\\");
  EXPECT_EQ(suite.schemeChar(), '1');
  EXPECT_EQ(suite.displayName.substr(0, 11), "Smith, Anna");
}

// Scheme and sound are the fourth and fifth items, and the first character of each is used. A file
// with fewer than five items counts as missing as a whole: with four items the scheme "1" is not
// taken and the default '3' stands. Empty fields are still fields, so they give a blank and not
// the default.
TEST_F(StartUp, SettingsFallBackToDefaultsWhenUnreadable) {
  test::writeHandoffFile(hm, handoffFor("l", 1));
  const struct {
    const char* what;
    std::optional<std::string> cnf;
    char scheme, sound;
    bool missing;
  } cases[] = {
      {"missing", std::nullopt, '3', '1', true},
      {"empty", "", '3', '1', true},
      {"four items", "\"1\",\"2\",\"3\",\"1\"\r\n", '3', '1', true},
      {"scheme B", "1,2,3,2,1\r\n", '2', '1', false},
      {"only the first character counts", "1,2,3,21,0\r\n", '2', '0', false},
      {"empty fields", "1,2,3,,\r\n", ' ', ' ', false},
  };
  for (const auto& c : cases) {
    // SetUp has written a settings file, which must go for the case without one.
    std::filesystem::remove(hm.file("kov.cnf"));
    if (c.cnf) hm.writeFile("kov.cnf", *c.cnf);
    const Suite suite = startUp(hm.machine(), Program::VitalLog);
    EXPECT_EQ(suite.schemeChar(), c.scheme) << c.what;
    EXPECT_EQ(suite.settings.soundChar(), c.sound) << c.what;
    EXPECT_EQ(suite.settingsMissing, c.missing) << c.what;
    if (c.missing) {
      EXPECT_EQ(suite.settings.fields, DisplaySettings::defaults().fields) << c.what;
    }
    // The palette has to match the scheme actually in force, also for a default or a blank one.
    EXPECT_EQ(suite.palette.slot(19), Palette::forScheme(c.scheme).slot(19)) << c.what;
  }
}

}  // namespace
}  // namespace kov
