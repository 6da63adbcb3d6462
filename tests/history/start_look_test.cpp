// What the menu's start looks at before it would open the history: the
// mark the last complete take-in left, read back only when whole, and why
// the start opens the history after all.
#include "history/start_look.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "history/keeping.h"
#include "history/taken_in_mark.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;
using test::logEntry;
using test::logOf;
using test::memberWith;

constexpr std::chrono::milliseconds kAllTheTime(60000);

std::vector<MemberRecord> membersWithLogs(int count, const char* year = "2026") {
  std::vector<MemberRecord> members;
  for (int n = 1; n <= count; ++n)
    members.push_back(memberWith("Member" + std::to_string(n), "Ann", 'f',
                                 logOf({logEntry({" 1", " 2", year, "45", "150"})})));
  return members;
}

void writeMembers(const fs::path& memberFile, const std::vector<MemberRecord>& members) {
  std::ofstream(memberFile, std::ios::binary | std::ios::trunc) << test::wholeRecords(members);
}

TEST(TakenInMark, OnlyAWholeMarkReadsBack) {
  const TakenInMark mark{-4242424242424242, {2049, 131077, 98304, 1798848000, 999999999, 0100644, 1000, 100}};
  const std::string text = markText(mark);
  EXPECT_EQ(parseMark(text), mark);
  // Cut short anywhere, as a kill in the write leaves it.
  for (std::size_t size = 0; size < text.size(); ++size)
    EXPECT_EQ(parseMark(text.substr(0, size)), std::nullopt) << text.substr(0, size);
  // Two copies writing at once: a shorter mark over a longer one.
  TakenInMark shorter = mark;
  shorter.recordsHash = 7;
  EXPECT_EQ(parseMark(markText(shorter) + text.substr(markText(shorter).size())), std::nullopt);
  EXPECT_EQ(parseMark(text + text), std::nullopt);
  // Another layout, the day's check mark, a letter or a sign in a number.
  const std::string others[] = {"kov-taken-in-2" + text.substr(14), "2026-01-02",
                                text.substr(0, text.size() - 2) + "x\n",
                                "kov-taken-in-1 +" + text.substr(16)};
  for (const std::string& other : others) EXPECT_EQ(parseMark(other), std::nullopt) << other;
}

// One start after another with no time to spare: each takes in one member
// more, and only the one that completes leaves a mark.
TEST(StartLook, ATakeInCutShortLeavesNoMarkAndAnOlderMarkNoLongerCounts) {
  headless::HeadlessMachine hm;
  const fs::path memberFile = hm.file("kov.db2");
  const std::vector<MemberRecord> before = membersWithLogs(3, "2025");
  writeMembers(memberFile, before);
  ASSERT_EQ(takeInAtMenuStart(memberFile, before, kAllTheTime), std::nullopt);
  ASSERT_EQ(lookAtStart(memberFile, before), StartFinding::Unchanged);
  const std::optional<TakenInMark> older = readTakenInMark(memberFile);

  const std::vector<MemberRecord> after = membersWithLogs(3, "2026");
  writeMembers(memberFile, after);
  for (int start = 1; start < 3; ++start) {
    ASSERT_EQ(takeInAtMenuStart(memberFile, after, std::chrono::milliseconds(0)), std::nullopt);
    EXPECT_EQ(readTakenInMark(memberFile), older);
    EXPECT_EQ(lookAtStart(memberFile, after), StartFinding::HistoryChanged) << start;
    // Even kov.db2 as the mark names it: the history is not as it left it.
    EXPECT_EQ(lookAtStart(memberFile, before), StartFinding::HistoryChanged) << start;
  }
  ASSERT_EQ(takeInAtMenuStart(memberFile, after, std::chrono::milliseconds(0)), std::nullopt);
  EXPECT_EQ(lookAtStart(memberFile, after), StartFinding::Unchanged);
  EXPECT_EQ(lookAtStart(memberFile, before), StartFinding::OtherRecords);
}

TEST(StartLook, WhatTheStartFindsBesideAnUnchangedKovDb2) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> change;
    StartFinding found;
  };
  const auto history = [](const fs::path& folder) { return folder / "kov-history.sqlite"; };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, StartFinding::Unchanged},
      {"the check mark gone", [](const fs::path& f) { fs::remove(f / ".kov-history.checked"); },
       StartFinding::CheckDue},
      {"the mark gone", [](const fs::path& f) { fs::remove(f / ".kov-history.taken-in"); },
       StartFinding::NoMark},
      {"the mark a folder",
       [](const fs::path& f) {
         fs::remove(f / ".kov-history.taken-in");
         fs::create_directory(f / ".kov-history.taken-in");
       },
       StartFinding::NoMark},
      {"a log saved",
       [](const fs::path& f) { keepSavedLog(f / "kov.db2", 1, membersWithLogs(1, "2027")[0]); },
       StartFinding::HistoryChanged},
      {"the history made group-writable",
       [&](const fs::path& f) { fs::permissions(history(f), fs::perms::group_write, fs::perm_options::add); },
       StartFinding::HistoryChanged},
      {"the history reached through a link",
       [&](const fs::path& f) {
         fs::rename(history(f), f / "elsewhere.sqlite");
         fs::create_symlink(f / "elsewhere.sqlite", history(f));
       },
       StartFinding::HistoryChanged},
      {"a journal", [&](const fs::path& f) { std::ofstream(history(f).string() + "-journal"); },
       StartFinding::JournalBeside},
      {"a WAL", [&](const fs::path& f) { std::ofstream(history(f).string() + "-wal"); },
       StartFinding::JournalBeside},
      {"a link named as the journal, to nothing",
       [&](const fs::path& f) { fs::create_symlink(f / "nothing", history(f).string() + "-journal"); },
       StartFinding::JournalBeside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::HeadlessMachine hm;
    const fs::path memberFile = hm.file("kov.db2");
    const std::vector<MemberRecord> members = membersWithLogs(2);
    writeMembers(memberFile, members);
    ASSERT_EQ(takeInAtMenuStart(memberFile, members, kAllTheTime), std::nullopt);
    c.change(hm.dir());
    EXPECT_EQ(lookAtStart(memberFile, members), c.found);
  }
}

// The mark names the file the take-in left and nothing else: not a file
// put in its place while the store was open, not the file as a write after
// the store was closed left it.
TEST(TakenInMark, OnlyTheFileAsTheTakeInLeftItIsNamed) {
  headless::HeadlessMachine hm;
  const fs::path memberFile = hm.file("kov.db2");
  const fs::path file = hm.file("kov-history.sqlite");
  const std::vector<MemberRecord> members = membersWithLogs(2);
  writeMembers(memberFile, members);
  const auto takenIn = [&] {
    HistoryStore store = HistoryStore::open(file);
    EXPECT_TRUE(store.takeInMembers(members).complete);
    return markToLeave(store, file);
  };

  const std::optional<TakenInMark> left = takenIn();
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->history, standingOf(file));
  // Written since: the mark is not left.
  keepSavedLog(memberFile, 1, membersWithLogs(1, "2027")[0]);
  noteTakenIn(memberFile, *left);
  EXPECT_EQ(readTakenInMark(memberFile), std::nullopt);
  // As it was left: it is.
  const std::optional<TakenInMark> again = takenIn();
  ASSERT_TRUE(again.has_value());
  noteTakenIn(memberFile, *again);
  EXPECT_EQ(readTakenInMark(memberFile), again);

  // Another file renamed over it while the store was open.
  {
    HistoryStore store = HistoryStore::open(file);
    fs::copy_file(file, hm.file("copy.sqlite"));
    fs::rename(hm.file("copy.sqlite"), file);
    EXPECT_EQ(markToLeave(store, file), std::nullopt);
  }
}

// A take-in that completes through a link leaves no mark of the file it
// leads to: the start always opens such a history.
TEST(StartLook, AHistoryReachedThroughALinkIsNeverPassedOver) {
  headless::HeadlessMachine hm;
  const fs::path memberFile = hm.file("kov.db2");
  const std::vector<MemberRecord> members = membersWithLogs(2);
  writeMembers(memberFile, members);
  { HistoryStore::open(hm.file("elsewhere.sqlite")); }
  fs::create_symlink(hm.file("elsewhere.sqlite"), hm.file("kov-history.sqlite"));
  for (int start = 1; start <= 2; ++start) {
    ASSERT_EQ(takeInAtMenuStart(memberFile, members, kAllTheTime), std::nullopt);
    EXPECT_EQ(readTakenInMark(memberFile), std::nullopt);
    EXPECT_EQ(lookAtStart(memberFile, members), StartFinding::NoMark);
  }
  EXPECT_EQ(HistoryStore::open(hm.file("elsewhere.sqlite")).readings(identityOf(1, members[0])).size(), 1u);
}

}  // namespace
}  // namespace kov::history
