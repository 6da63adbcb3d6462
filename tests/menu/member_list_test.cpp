// The member list: pointing, scrolling and choosing.
#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

void manyMembers(HeadlessMachine& hm, int count) {
  std::vector<MemberRecord> records;
  for (int k = 1; k <= count; ++k)
    records.push_back(test::makeRecord({'r', "Member" + std::string(1, char('A' + k - 1)), "X"}));
  test::writeMembers(hm, records);
  test::writeSettingsFile(hm, "1", "1");
}

TEST(MemberList, TheBarScrollsTheListAndEnterChoosesItsMember) {
  HeadlessMachine hm;
  manyMembers(hm, 20);
  test::pressKeys(hm, {"m", keys::End});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(19).find("20  Runner  MemberT"), std::string::npos);  // the last line
  EXPECT_NE(hm.row(5).find(" 6  Runner  MemberF"), std::string::npos);
  EXPECT_EQ(hm.screen.attrAt(19, 10), makeAttribute(0, 7));

  HeadlessMachine up;
  manyMembers(up, 20);
  test::pressKeys(up, {"m", keys::End, keys::PageUp, keys::Up, keys::Enter});
  test::runMenuOn(up);
  EXPECT_NE(up.row(1).find("Runner: MemberD, X"), std::string::npos);  // member 4
  EXPECT_NE(test::noticeRow(up).find("MemberD, X is the chosen member"), std::string::npos);
  EXPECT_NE(up.row(5).find("M A I N   M E N U"), std::string::npos);

  // Back in the list, the chosen member carries the mark and the bar.
  HeadlessMachine again;
  manyMembers(again, 20);
  test::pressKeys(again, {"m", keys::End, keys::PageUp, keys::Up, keys::Enter, "m"});
  test::runMenuOn(again);
  EXPECT_NE(again.row(8).find("►     4  Runner  MemberD"), std::string::npos);
  EXPECT_EQ(again.screen.attrAt(8, 10), makeAttribute(0, 7));
}

TEST(MemberList, AnEmptyListOnlyOffersToAdd) {
  HeadlessMachine hm;
  test::pressKeys(hm, {keys::Esc, keys::Enter});  // out of the first form, then Enter on no member
  test::runMenuOn(hm);
  EXPECT_NE(test::noticeRow(hm).find("No member yet - F2 adds one"), std::string::npos);

  HeadlessMachine change;
  test::pressKeys(change, {keys::Esc, keys::F3});
  test::runMenuOn(change);
  EXPECT_NE(test::noticeRow(change).find("No member to change yet - F2 adds one"), std::string::npos);
  EXPECT_EQ(change.row(6).find("Change member"), std::string::npos);
}

TEST(MemberList, TheListShowsWhereTheDataIs) {
  HeadlessMachine hm;
  manyMembers(hm, 2);
  test::pressKeys(hm, {"m"});
  test::runMenuOn(hm);
  EXPECT_EQ(hm.row(23), fitted("  Data: " + hm.dir().string(), 80));

  // From the program disk the data is on drive B, not where the menu runs.
  HeadlessMachine fromA;
  const std::filesystem::path b = fromA.runFromDriveA(true);
  test::writeMembers(fromA, {test::makeRecord({'w', "Walker", "Wes"})}, "B/kov.db2");
  test::pressKeys(fromA, {"m"});
  test::runMenuOn(fromA);
  EXPECT_NE(fromA.row(5).find("Walker"), std::string::npos) << fromA.snapshot();
  EXPECT_EQ(fromA.row(23), fitted("  Data: " + b.string(), 80));
}

}  // namespace
}  // namespace kov
