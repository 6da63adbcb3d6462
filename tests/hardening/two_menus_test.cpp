// Two menus in one data folder, handing over to their programs at the same
// moments again and again: each program reads the hand-off its own menu
// wrote, and each menu reads back its own program's. Each step is a
// process started by exec, as the suite's programs are (kov-handoff-step).
// And two menus starting again and again while each member's log is saved:
// whatever mark of a take-in they leave, a start that trusts it is right.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "history/history_store.h"
#include "history/keeping.h"
#include "history/start_look.h"
#include "history/taken_in_mark.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/suite_files.h"

extern char** environ;

namespace kov {
namespace {

namespace fs = std::filesystem;

constexpr int kWrongHandoff = 3;

// One menu's hand-over for `member` and the way back: its exit status.
int handOver(const fs::path& folder, int member) {
  std::string step = KOV_HANDOFF_STEP;
  std::string role = "menu";
  std::string where = folder.string();
  std::string number = std::to_string(member);
  char* const argv[] = {step.data(), role.data(), where.data(), number.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, step.c_str(), nullptr, nullptr, argv, environ) != 0) return 99;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A menu handing over `rounds` times, in a process of its own.
pid_t menuLoop(const fs::path& folder, int member, int rounds) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (int round = 0; round < rounds; ++round) {
    const int status = handOver(folder, member);
    if (status != 0) ::_exit(status);
  }
  ::_exit(0);
}

TEST(TwoMenus, EachProgramAndEachMenuReadsItsOwnHandoff) {
  headless::HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({'w', "First", "Fay"}), test::makeRecord({'r', "Second", "Sam"})});
  const pid_t first = menuLoop(hm.dir(), 1, 150);
  const pid_t second = menuLoop(hm.dir(), 2, 150);
  for (const pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << (WEXITSTATUS(status) == kWrongHandoff ? "a hand-off of the other menu was read"
                                                 : "a hand-over failed");
  }
}

// Member `member`'s log with entry `round` (of nine, in turn) dated and
// weighed after the round: every round changes kov.db2.
MemberRecord savedInRound(MemberRecord record, int round) {
  LogTable log = LogTable::fromLogArea(record.logArea());
  LogEntry& entry = log.entry(round % kLogEntryCount + 1);
  entry.setField(log_field::kMonth, std::to_string(round % 12 + 1));
  entry.setField(log_field::kDay, std::to_string(round % 28 + 1));
  entry.setField(log_field::kYear, "2026");
  entry.setField(log_field::kWeight, std::to_string(100 + round));
  record.setLogArea(log.logArea());
  return record;
}

// A menu's member saving their log and the menu starting again, `rounds`
// times, in a process of its own: 0, or 1 when a save or a start failed.
pid_t saveAndStartLoop(const fs::path& memberFile, int member, int rounds) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const MemberFile file(memberFile, "kov.db2");
  for (int round = 0; round < rounds; ++round) {
    const MemberRecord saved = savedInRound(file.read(member), round);
    file.write(member, saved);
    if (history::keepSavedLog(memberFile, member, saved)) ::_exit(1);
    if (history::takeInAtMenuStart(memberFile, file.readAllRecords(), std::chrono::seconds(60))) ::_exit(1);
  }
  ::_exit(0);
}

TEST(TwoMenus, AStartThatPassesOverTheHistoryMissesNothing) {
  headless::HeadlessMachine hm;
  const fs::path memberFile = hm.file("kov.db2");
  test::writeMembers(hm, {test::makeRecord({'w', "First", "Fay"}), test::makeRecord({'r', "Second", "Sam"})});
  const pid_t first = saveAndStartLoop(memberFile, 1, 40);
  const pid_t second = saveAndStartLoop(memberFile, 2, 40);
  for (const pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save or a start said the history failed";
  }
  const fs::path file = hm.file("kov-history.sqlite");
  const std::vector<MemberRecord> members = MemberFile(memberFile, "kov.db2").readAllRecords();
  // The mark, where it names the history as it stands, says what its row
  // says...
  const auto mark = history::readTakenInMark(memberFile);
  if (mark && history::standingOf(file) == mark->history) {
    EXPECT_EQ(history::HistoryStore::open(file).recordsTakenIn(), mark->recordsHash);
  }
  if (history::lookAtStart(memberFile, members) != history::StartFinding::Unchanged) return;
  // ... and what a start passes over, a take-in from nothing would not
  // change: a copy of the history that forgot what it took in takes it all
  // in again and finds every reading there.
  fs::copy_file(file, hm.file("copy.sqlite"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(hm.file("copy.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  EXPECT_EQ(
      sqlite3_exec(db, "DELETE FROM taken_in; UPDATE member SET log_hash = NULL", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  const history::Recorded again = history::HistoryStore::open(hm.file("copy.sqlite")).takeInMembers(members);
  EXPECT_EQ(again, (history::Recorded{0, 0, true}));
}

}  // namespace
}  // namespace kov
