// The menu and the history: every member's log taken in at the start (once
// the main menu is on the screen, losing no key typed before), the history
// following a member renamed in the menu, and a history failure said on the
// notice row without stopping the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

using test::memberWithLog;

std::size_t readingsOf(HeadlessMachine& hm, const history::MemberIdentity& member) {
  return history::HistoryStore::open(hm.file("kov-history.sqlite")).readings(member).size();
}

TEST(MenuHistory, TheStartTakesInEveryMembersLog) {
  HeadlessMachine hm;
  test::writeMembers(
      hm, {memberWithLog({'r', "Smith", "Anna", 'f'}, 3), memberWithLog({'w', "Jones", "Ben", 'm'}, 9)});
  test::writeSettingsFile(hm, "1", "1");
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(readingsOf(hm, {1, "Smith", "Anna", 'f'}), 3u);
  EXPECT_EQ(readingsOf(hm, {2, "Jones", "Ben", 'm'}), 9u);
  EXPECT_EQ(test::noticeRow(hm).find("history"), std::string::npos) << test::noticeRow(hm);
}

// The main menu is shown before the history is opened; a key typed at once
// waits through the take-in and then acts, and every log is still taken in.
TEST(MenuHistory, TheMainMenuIsShownBeforeTheTakeInAndNoKeyIsLost) {
  HeadlessMachine hm;
  test::writeMembers(hm, {memberWithLog({'r', "Smith", "Anna", 'f'}, 5)});
  test::writeSettingsFile(hm, "1", "1");
  struct Seen {
    std::string title;
    bool historyThere = false;
  };
  std::vector<Seen> seen;
  hm.watchWaits([&] { seen.push_back({hm.row(5), std::filesystem::exists(hm.file("kov-history.sqlite"))}); });
  test::pressKeys(hm, {"m"});
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(seen.front().title.find("M A I N   M E N U"), std::string::npos) << seen.front().title;
  EXPECT_FALSE(seen.front().historyThere);
  EXPECT_EQ(readingsOf(hm, {1, "Smith", "Anna", 'f'}), 5u);
  // The key typed before the take-in opened the member list.
  EXPECT_NE(hm.row(1).find("Members"), std::string::npos) << hm.snapshot();
}

TEST(MenuHistory, AMemberRenamedInTheMenuKeepsTheirHistory) {
  HeadlessMachine hm;
  test::writeMembers(hm, {memberWithLog({'r', "Smith", "Anna", 'f'}, 4)});
  test::writeSettingsFile(hm, "1", "1");
  test::pressKeys(hm, {"m", keys::F3, keys::Tab, "Brown", keys::F2});
  test::runMenuOn(hm);
  EXPECT_NE(test::noticeRow(hm).find("Member 1 changed: Brown, Anna "), std::string::npos)
      << test::noticeRow(hm);
  EXPECT_EQ(readingsOf(hm, {1, "Brown", "Anna", 'f'}), 4u);
  EXPECT_EQ(readingsOf(hm, {1, "Smith", "Anna", 'f'}), 0u);
}

TEST(MenuHistory, AHistoryThatCannotBeOpenedIsSaidAndTheMenuGoesOn) {
  HeadlessMachine hm;
  test::writeMembers(hm, {memberWithLog({'r', "Smith", "Anna", 'f'}, 2)});
  test::writeSettingsFile(hm, "1", "1");
  std::filesystem::create_directory(hm.file("kov-history.sqlite"));
  // The menu waits for a key, not stopped.
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_NE(test::noticeRow(hm).find("The history cannot be opened: kov-history.sqlite is a folder"),
            std::string::npos)
      << test::noticeRow(hm);
}

}  // namespace
}  // namespace kov
