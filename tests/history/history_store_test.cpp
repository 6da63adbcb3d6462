// The history file: whose readings are whose, the take-in of kov.db2, a
// damaged or foreign file, file modes, two copies at once and a kill.
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/files.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;
using test::logEntry;
using test::logOf;
using test::memberWith;
using test::wholeRecords;

const LogTable kAnnasLog =
    logOf({logEntry({" 1", "15", "2026", "45", "150"}), logEntry({" 2", "15", "2026", "45", "149"})});
const LogTable kBensLog = logOf({logEntry({" 3", " 1", "2026", "60", "210"})});

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(HistoryIdentity, AKovDb2PutInPlaceOfAnotherDoesNotShowTheOldMembersReadings) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const MemberRecord anna = memberWith("Smith", "Anna", 'f', kAnnasLog);
  EXPECT_EQ(store.takeInMembers(wholeRecords({anna})), (Recorded{2, 0}));
  // A fresh kov.db2: member 1 is now Ben, with a log of his own.
  const MemberRecord ben = memberWith("Jones", "Ben", 'm', kBensLog);
  EXPECT_EQ(store.takeInMembers(wholeRecords({ben})), (Recorded{1, 0}));
  EXPECT_EQ(store.readings(identityOf(1, ben)).size(), 1u);
  EXPECT_EQ(store.readings(identityOf(1, anna)).size(), 2u);
  // Same name, other sex: someone else too.
  EXPECT_TRUE(store.readings({1, "Jones", "Ben", 'f'}).empty());
  // Anna back in a later place is not record 1's history either.
  EXPECT_TRUE(store.readings(identityOf(2, anna)).empty());
}

TEST(HistoryIdentity, ARenamedMemberKeepsTheirHistory) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const MemberIdentity before{1, "Smith", "Anna", 'f'};
  const MemberIdentity married{1, "Jones", "Anna", 'f'};
  store.recordLog(before, kAnnasLog);
  store.renameMember(before, married);
  EXPECT_TRUE(store.readings(before).empty());
  EXPECT_EQ(store.readings(married).size(), 2u);
  // Taking in kov.db2 with the new name finds her log already taken in.
  EXPECT_EQ(store.takeInMembers(wholeRecords({memberWith("Jones", "Anna", 'f', kAnnasLog)})),
            (Recorded{0, 0}));

  // Renamed onto details that already have a history (taken in meanwhile
  // by another copy): the two join.
  const MemberIdentity other{2, "Brown", "Cy", 'm'};
  const MemberIdentity renamed{2, "Brown", "Cyril", 'm'};
  store.recordLog(other, kBensLog);
  store.recordLog(renamed, logOf({logEntry({" 4", " 1", "2026", "60", "205"})}));
  store.renameMember(other, renamed);
  EXPECT_EQ(test::summary(store.readings(renamed)),
            (std::vector<std::string>{"2026-03-01 60 210 _ _ _ _ _", "2026-04-01 60 205 _ _ _ _ _"}));
  EXPECT_TRUE(store.readings(other).empty());
}

TEST(HistoryTakeIn, PassesOverLogsTakenInAndSeesEveryChangedOne) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("h.sqlite");
  std::vector<MemberRecord> members = {memberWith("Smith", "Anna", 'f', kAnnasLog),
                                       memberWith("Empty", "Eve", 'f'),
                                       memberWith("Jones", "Ben", 'm', kBensLog)};
  {
    HistoryStore store = HistoryStore::open(file);
    EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{3, 0}));
    EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{0, 0}));
  }
  // An older copy of the suite saved Ben's log with a correction and a new
  // entry; a new store (the next start of the menu) takes it in.
  LogTable bens = kBensLog;
  bens.entry(1).setField(log_field::kWeight, "209");
  bens.entry(2) = logEntry({" 3", " 8", "2026", "60", "208"});
  members[2].setLogArea(bens.logArea());
  HistoryStore store = HistoryStore::open(file);
  EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{1, 1}));
  EXPECT_EQ(store.readings(identityOf(3, members[2])).size(), 2u);
  EXPECT_TRUE(store.readings(identityOf(2, members[1])).empty());
  // A log recorded by the log program's save is not taken in again.
  bens.entry(3) = logEntry({" 3", "15", "2026", "60", "207"});
  EXPECT_EQ(store.recordLog(identityOf(3, members[2]), bens), (Recorded{1, 0}));
  members[2].setLogArea(bens.logArea());
  EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{0, 0}));
}

TEST(HistoryTakeIn, WhenItsTimeRunsOutTheRestIsTakenInNextTime) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const std::vector<MemberRecord> members = {memberWith("Smith", "Anna", 'f', kAnnasLog),
                                             memberWith("Jones", "Ben", 'm', kBensLog)};
  // A time already past: one member's log is kept, the other waits.
  const auto past = std::chrono::steady_clock::now();
  EXPECT_EQ(store.takeInMembers(wholeRecords(members), past), (Recorded{2, 0, false}));
  EXPECT_EQ(store.takeInMembers(wholeRecords(members), past), (Recorded{1, 0, true}));
  EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{0, 0}));
  EXPECT_EQ(store.readings(identityOf(2, members[1])).size(), 1u);
}

// What a damaged or foreign history file is made of.
struct Damage {
  const char* what;
  void (*make)(const fs::path& file);
};

void sqliteCommand(const fs::path& file, const std::string& sqlText) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sqlText + "\" >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

const Damage kDamages[] = {
    {"not a database", [](const fs::path& f) { writeBytes(f, "date,weight\n2026-01-01,150\n"); }},
    {"a database header and nothing after it",
     [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + std::string(84, '\0')); }},
    {"another program's SQLite file",
     [](const fs::path& f) {
       sqliteCommand(f, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');");
     }},
    {"ours by its id, without the tables",
     [](const fs::path& f) {
       sqliteCommand(
           f, "PRAGMA application_id = 1263490632; PRAGMA user_version = 1; CREATE TABLE member (id);");
     }},
    {"pages overwritten",
     [](const fs::path& f) {
       {
         HistoryStore store = HistoryStore::open(f);
         for (int m = 1; m <= 40; ++m) store.recordLog({m, "Smith", "Anna", 'f'}, kAnnasLog);
       }
       std::string bytes = fileBytes(f);
       for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
       writeBytes(f, bytes);
     }},
};

TEST(HistoryFile, ADamagedFileIsMovedAsideWholeAndANewOneStarted) {
  for (const Damage& damage : kDamages) {
    headless::HeadlessMachine hm;
    const fs::path file = hm.file("kov-history.sqlite");
    damage.make(file);
    const std::string bytes = fileBytes(file);
    HistoryStore store = HistoryStore::open(file);
    ASSERT_TRUE(store.movedAside()) << damage.what;
    const fs::path aside = *store.movedAside();
    EXPECT_EQ(aside.parent_path(), file.parent_path()) << damage.what;
    EXPECT_EQ(aside.filename().string().rfind("kov-history.sqlite.damaged-20", 0), 0u) << aside;
    EXPECT_EQ(fileBytes(aside), bytes) << damage.what;
    EXPECT_EQ(store.recordLog({1, "Smith", "Anna", 'f'}, kAnnasLog), (Recorded{2, 0})) << damage.what;
    // The new file opens as a sound one.
    EXPECT_FALSE(HistoryStore::open(file).movedAside()) << damage.what;
  }
}

TEST(HistoryFile, ASecondDamagedFileTheSameMinuteGetsANameOfItsOwn) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  writeBytes(file, "one");
  const fs::path first = *HistoryStore::open(file).movedAside();
  writeBytes(file, "two");
  const fs::path second = *HistoryStore::open(file).movedAside();
  EXPECT_NE(first, second);
  EXPECT_EQ(fileBytes(first), "one");
  EXPECT_EQ(fileBytes(second), "two");
}

TEST(HistoryFile, WhatCannotBeOpenedIsSaidAndLeftAlone) {
  headless::HeadlessMachine hm;
  const fs::path folder = hm.file("kov-history.sqlite");
  fs::create_directory(folder);
  try {
    HistoryStore::open(folder);
    ADD_FAILURE() << "a folder opened as the history";
  } catch (const HistoryError& error) {
    EXPECT_STREQ(error.what(), "The history cannot be opened: kov-history.sqlite is a folder");
  }
  // A history made by a later version of the suite is not damaged: it
  // waits for that version.
  const fs::path newer = hm.file("newer.sqlite");
  { HistoryStore::open(newer).recordLog({1, "Smith", "Anna", 'f'}, kAnnasLog); }
  sqliteCommand(newer, "PRAGMA user_version = 999;");
  const std::string bytes = fileBytes(newer);
  EXPECT_THROW(HistoryStore::open(newer), HistoryError);
  EXPECT_EQ(fileBytes(newer), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(hm.dir()), fs::directory_iterator()), 2);
}

TEST(HistoryFile, IsMadeWithTheModeTheUmaskAllows) {
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    headless::HeadlessMachine hm;
    const mode_t old = ::umask(mask);
    const fs::path file = hm.file("kov-history.sqlite");
    {
      HistoryStore store = HistoryStore::open(file);
      store.recordLog({1, "Smith", "Anna", 'f'}, kAnnasLog);
    }
    ::umask(old);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

// Runs `work` in a child process; its exit status.
template <typename Work>
pid_t inChild(Work work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int status = 0;
    try {
      work();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "child: %s\n", error.what());
      status = 1;
    }
    ::_exit(status);
  }
  return pid;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

// Log `cycle` of a member: nine entries of dates no other cycle has.
LogTable cycleLog(int cycle) {
  LogTable log;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    const int day = (cycle * kLogEntryCount + k) % 28 + 1;
    const int year = 2000 + (cycle * kLogEntryCount + k) / 28;
    log.entry(k) = logEntry({std::to_string(k), std::to_string(day), std::to_string(year), "40", "150"});
  }
  return log;
}

TEST(HistoryFile, TwoCopiesSavingAtOnceWaitForEachOther) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  constexpr int kSaves = 40;
  std::vector<pid_t> copies;
  for (int copy = 1; copy <= 2; ++copy) {
    copies.push_back(inChild([&] {
      // Each save opens the file anew, as the log program's save does.
      for (int cycle = 0; cycle < kSaves; ++cycle) {
        HistoryStore::open(file).recordLog({copy, "Copy", std::to_string(copy), 'f'}, cycleLog(cycle));
        // And both take in kov.db2 meanwhile, as two menus would.
        HistoryStore::open(file).takeInMembers(wholeRecords(
            {memberWith("Copy", "1", 'f', cycleLog(cycle)), memberWith("Copy", "2", 'f', cycleLog(cycle))}));
      }
    }));
  }
  for (const pid_t pid : copies) {
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed";
  }
  HistoryStore store = HistoryStore::open(file);
  EXPECT_FALSE(store.movedAside());
  for (int copy = 1; copy <= 2; ++copy) {
    EXPECT_EQ(store.readings({copy, "Copy", std::to_string(copy), 'f'}).size(),
              std::size_t{kSaves * kLogEntryCount});
  }
}

TEST(HistoryFile, AKillDuringAWriteLeavesTheOldOrTheNewHistory) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  const MemberIdentity anna{1, "Smith", "Anna", 'f'};
  std::size_t last = 0;
  for (int kill = 0; kill < 30; ++kill) {
    const pid_t pid = inChild([&] {
      HistoryStore store = HistoryStore::open(file);
      for (int cycle = 1000 * kill;; ++cycle) store.recordLog(anna, cycleLog(cycle));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + kill % 7 * 3));
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(waitFor(pid)));
    HistoryStore store = HistoryStore::open(file);
    ASSERT_FALSE(store.movedAside()) << "after kill " << kill;
    // Every save adds nine readings in one transaction: never a part of one.
    const std::size_t count = store.readings(anna).size();
    EXPECT_EQ(count % kLogEntryCount, 0u) << "after kill " << kill;
    EXPECT_GE(count, last);
    last = count;
  }
  EXPECT_GT(last, 0u) << "no save finished before a kill";
}

}  // namespace
}  // namespace kov::history
