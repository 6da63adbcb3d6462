// The demonstration data that scripts/run puts into demo/.
#include "menu/demo_folder.h"

#include <gtest/gtest.h>

#include "core/handoff.h"
#include "core/suite.h"
#include "menu/member_roll.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

TEST(DemoFolder, ALogEntryIsTenFixedWidthFields) {
  EXPECT_EQ(logEntryBytes({3, 1, 2024, 40, 150, 70, 120, 80, 190, 120}), "03012024 40150 70120 80190120");
  EXPECT_EQ(logEntryBytes({12, 31, 2023, 9, 95, 100, 99, 60, 5, 250}), "12312023  9 95100 99 60  5250");
}

TEST(DemoFolder, EveryProgramHasSomethingToShow) {
  HeadlessMachine hm;
  ASSERT_EQ(makeDemoFolder(hm.dir()), DemoResult::Made);
  const auto roll = readMemberRoll(hm.file("kov.db2"), "kov.db2");
  ASSERT_EQ(roll.size(), 2u);
  for (const auto& record : roll) EXPECT_TRUE(hasCompleteLogEntry(record));
  // Four dated entries, then five empty ones (blank month).
  const std::string log = roll[0].logArea();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(log.substr(static_cast<std::size_t>(29 * k), 2) == "  ", k >= 4) << k;

  // The programs start up on it as they would from the menu.
  Suite suite = startUp(hm.machine(), Program::Analysis);
  EXPECT_EQ(suite.memberEntry.name, fitted("Sample, Alex", 25));
  EXPECT_EQ(suite.schemeChar(), '1');
  EXPECT_TRUE(suite.soundOn());
}

TEST(DemoFolder, AFolderWithMembersIsLeftAsItIs) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  const std::string before = hm.readFile("kov.db2");
  EXPECT_EQ(makeDemoFolder(hm.dir()), DemoResult::AlreadyThere);
  EXPECT_EQ(hm.readFile("kov.db2"), before);
  EXPECT_FALSE(std::filesystem::exists(hm.file("kov.cnf")));
}

}  // namespace
}  // namespace kov
