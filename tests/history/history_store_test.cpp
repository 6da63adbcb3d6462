// The history file: whose readings are whose, the take-in of kov.db2, a
// damaged or foreign file, file modes, two copies at once and a kill.
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/files.h"
#include "history/history_check.h"
#include "history/keeping.h"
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

void sqliteCommand(const fs::path& file, const std::string& sqlText);

// A kov.db2 taken in whole is passed over as a whole while its bytes stay
// the same: what the history holds of its members is not looked at again
// (shown here by readings taken out behind the store's back). Any change
// of a byte, a take-in cut short or a renamed member has it looked at.
TEST(HistoryTakeIn, AnUnchangedKovDb2IsPassedOverWithoutALookAtItsMembers) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("h.sqlite");
  std::vector<MemberRecord> members = {memberWith("Smith", "Anna", 'f', kAnnasLog),
                                       memberWith("Jones", "Ben", 'm', kBensLog)};
  const auto forgetAnna = [&] {
    sqliteCommand(file, "DELETE FROM reading WHERE member_id = 1; UPDATE member SET log_hash = NULL;");
  };
  {
    HistoryStore store = HistoryStore::open(file);
    const auto past = std::chrono::steady_clock::now();
    EXPECT_EQ(store.takeInMembers(wholeRecords(members), past), (Recorded{2, 0, false}));
  }
  forgetAnna();
  {
    // Cut short, it left no mark: the next start looks at every member.
    HistoryStore store = HistoryStore::open(file);
    EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{3, 0}));
  }
  forgetAnna();
  {
    HistoryStore store = HistoryStore::open(file);
    EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{0, 0}));
    EXPECT_TRUE(store.readings(identityOf(1, members[0])).empty());
  }
  // One byte of Ben's height: Anna's log is looked at again too.
  members[1].setHeight(6, 1);
  HistoryStore store = HistoryStore::open(file);
  EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{2, 0}));
  forgetAnna();
  store.renameMember(identityOf(2, members[1]), {2, "Jones", "Benjamin", 'm'});
  // Anna's two readings again, and Ben's one under the details kov.db2 still has.
  EXPECT_EQ(store.takeInMembers(wholeRecords(members)), (Recorded{3, 0}));
}

// What a damaged or foreign history file is made of.
struct Damage {
  const char* what;
  void (*make)(const fs::path& file);
  // The least look that finds it: the cheap signs on every open, SQLite's
  // own check where the suite runs it.
  Check foundBy = Check::Cheap;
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
     },
     Check::Quick},
};

TEST(HistoryFile, ADamagedFileIsMovedAsideWholeAndANewOneStarted) {
  for (const Damage& damage : kDamages) {
    headless::HeadlessMachine hm;
    const fs::path file = hm.file("kov-history.sqlite");
    damage.make(file);
    const std::string bytes = fileBytes(file);
    HistoryStore store = HistoryStore::open(file, damage.foundBy);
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

// Index entries that no longer match their rows: only SQLite's full check
// sees this, and a journal rolled back on opening can leave it so.
void damageTheIndex(const fs::path& file) {
  sqliteCommand(file,
                "PRAGMA writable_schema=ON; CREATE TABLE kept AS SELECT * FROM sqlite_master WHERE "
                "name='reading_by_date'; DELETE FROM sqlite_master WHERE name='reading_by_date';");
  sqliteCommand(file, "UPDATE reading SET date='1999-01-01';");
  sqliteCommand(file,
                "PRAGMA writable_schema=ON; INSERT INTO sqlite_master SELECT * FROM kept; DROP TABLE kept;");
}

TEST(HistoryCheck, AfterAJournalWasRolledBackTheWholeFileIsChecked) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  { HistoryStore::open(file).recordLog({1, "Smith", "Anna", 'f'}, kAnnasLog); }
  damageTheIndex(file);
  const std::string bytes = fileBytes(file);
  // The everyday open looks at the signs only, and the quick check does
  // not compare an index with its table.
  EXPECT_FALSE(HistoryStore::open(file).movedAside());
  EXPECT_FALSE(HistoryStore::open(file, Check::Quick).movedAside());
  // What a killed writer of this user left: SQLite plays it back first.
  writeBytes(file.string() + "-journal", std::string(1024, '\x5a'));
  HistoryStore store = HistoryStore::open(file);
  ASSERT_TRUE(store.movedAside());
  EXPECT_EQ(fileBytes(*store.movedAside()), bytes);
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

TEST(HistoryCheck, TheMenusFirstStartOfADayChecksTheFileAndMovesADamagedOneAside) {
  headless::HeadlessMachine hm;
  const fs::path memberFile = hm.file("kov.db2");
  const std::vector<MemberRecord> members = {memberWith("Smith", "Anna", 'f', kAnnasLog)};
  writeBytes(memberFile, wholeRecords(members));
  const std::chrono::milliseconds budget(5000);
  ASSERT_EQ(dailyCheck(memberFile), Check::Quick);
  ASSERT_EQ(takeInAtMenuStart(memberFile, members, budget), std::nullopt);
  // Checked: the day's later starts and every save open on the signs alone.
  EXPECT_EQ(dailyCheck(memberFile), Check::Cheap);
  // A mark another user could have left counts for nothing.
  const fs::path mark = hm.file(".kov-history.checked");
  ASSERT_EQ(::chown(mark.c_str(), 65534, 65534) == 0, ::geteuid() == 0);
  if (::geteuid() == 0) {
    EXPECT_EQ(dailyCheck(memberFile), Check::Quick);
  }
  fs::remove(mark);

  const fs::path file = hm.file("kov-history.sqlite");
  std::string bytes = fileBytes(file);
  for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
  writeBytes(file, bytes);
  const auto notice = takeInAtMenuStart(memberFile, members, budget);
  ASSERT_TRUE(notice.has_value());
  EXPECT_NE(notice->find("kov-history.sqlite.damaged-20"), std::string::npos) << *notice;
  bool keptWhole = false;
  for (const auto& entry : fs::directory_iterator(hm.dir()))
    keptWhole |= entry.path().filename().string().starts_with("kov-history.sqlite.damaged-") &&
                 fileBytes(entry.path()) == bytes;
  EXPECT_TRUE(keptWhole);
  // The new history holds the log again.
  EXPECT_EQ(HistoryStore::open(file).readings(identityOf(1, members[0])).size(), 2u);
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

TEST(HistoryFile, AStoredDateThatIsNoDayIsNamedNotShownAsAnotherDay) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  const MemberIdentity anna{1, "Smith", "Anna", 'f'};
  { HistoryStore::open(file).recordLog(anna, kAnnasLog); }
  sqliteCommand(file, "UPDATE reading SET date = '2026-02-30' WHERE date = '2026-02-15';");
  try {
    HistoryStore::open(file).readings(anna);
    ADD_FAILURE() << "a date that is no day was read";
  } catch (const HistoryError& error) {
    EXPECT_STREQ(error.what(),
                 "The history cannot be read: it holds \"2026-02-30\", which is no calendar date");
  }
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

// Log `cycle` (0 to 99,999) of a member: nine entries of calendar dates no
// other cycle has, all in four-digit years.
LogTable cycleLog(int cycle) {
  LogTable log;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    const int n = cycle * kLogEntryCount + k - 1;
    const int day = n % 28 + 1;
    const int month = n / 28 % 12 + 1;
    const int year = 1000 + n / (28 * 12);
    log.entry(k) = logEntry({std::to_string(month), std::to_string(day), std::to_string(year), "40", "150"});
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

// A journal another user plants while the history is open, as a killed
// writer would leave it: SQLite would roll it back at the next read. It is
// trusted as one found at opening is: the read fails, and the journal and
// the file stay as they are.
TEST(HistoryFile, AJournalPlantedWhileTheHistoryIsOpenIsNeverRolledBack) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  const MemberIdentity anna{1, "Smith", "Anna", 'f'};
  HistoryStore store = HistoryStore::open(file);
  store.recordLog(anna, kAnnasLog);
  // A writer killed in the middle of a change: its journal is hot.
  const pid_t writer = inChild([&] {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE reading SET weight = '999';", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
      ::_exit(1);
    ::_exit(0);  // no rollback, no close: as a kill leaves it
  });
  ASSERT_TRUE(WIFEXITED(waitFor(writer)));
  const fs::path journal = file.string() + "-journal";
  ASSERT_TRUE(fs::exists(journal));
  if (::geteuid() != 0 || ::chown(journal.c_str(), 65534, 65534) != 0)
    fs::permissions(journal, fs::perms::all);
  const std::string journalBytes = fileBytes(journal);
  const std::string bytes = fileBytes(file);

  EXPECT_THROW(store.readings(anna), HistoryError);
  EXPECT_EQ(fileBytes(journal), journalBytes);
  EXPECT_EQ(fileBytes(file), bytes);
  // The next open says what it found.
  try {
    HistoryStore::open(file);
    ADD_FAILURE() << "the planted journal was used";
  } catch (const HistoryError& error) {
    EXPECT_NE(std::string(error.what()).find("kov-history.sqlite-journal is"), std::string::npos)
        << error.what();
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
      // Each kill its own thousand cycles, however far the saves get: the
      // dates never run out of range. Then it waits for the kill.
      for (int cycle = 1000 * kill; cycle < 1000 * (kill + 1); ++cycle)
        store.recordLog(anna, cycleLog(cycle));
      for (;;) ::pause();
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
