// The log save killed at random moments, many times over: every record of
// kov.db2 stays whole (the member's log is the old one or a new one, never a
// mix; the other records and the rest of the member's record byte for
// byte), kov.ovl is always readable, the old file or the new one, and the
// history opens with whole saves in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "core/handoff.h"
#include "history/history_store.h"
#include "platform/errors.h"
#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;

constexpr std::size_t kRecord = MemberRecord::kSize;
constexpr std::size_t kLogStart = kRecord + MemberRecord::kLogAreaOffset;  // record 2's log area

pid_t startLoop(const char* program, const fs::path& folder, const char* cycles) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl(program, program, folder.c_str(), cycles, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

pid_t startSaveLoop(const fs::path& folder, const char* cycles) {
  return startLoop(KOV_SAVE_LOOP, folder, cycles);
}

int exitStatusOf(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

class KilledSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The member is record 2, between two others that must never change.
    test::writeMembers(hm, {test::recordWithLog({'r', "Able", "Ann"}, test::sampleEntries(9)),
                            test::recordWithLog({'w', "Baker", "Bea"}, test::sampleEntries(3)),
                            test::recordWithLog({'c', "Carter", "Cy"}, test::sampleEntries(5))});
    handoff = test::handoffFor("l", 2, 0, "Baker, Bea");
    test::writeHandoffFile(hm, handoff);
    test::writeSettingsFile(hm, "1", "0");
    // A private kov.db2: the copy beside it must be as private.
    fs::permissions(hm.file("kov.db2"), fs::perms(0600));
    db2 = hm.readFile("kov.db2");
    ovl = hm.readFile("kov.ovl");
    saved = handoff;
    saved.text3 = "v";
  }

  // What may be in the folder at any moment; returns what the log area holds.
  std::string expectWhole() {
    // The suite's view: a record whose write in place was cut short is read
    // from the whole copy that waits beside the file.
    const MemberFile file(hm.file("kov.db2"), "kov.db2");
    const std::string now = file.readAll();
    const std::string raw = hm.readFile("kov.db2");
    if (raw != now) {
      EXPECT_TRUE(fs::exists(file.pendingRecordPath(2))) << "a torn record with nothing to finish it";
      ++tornOnDisk;
    }
    std::error_code ec;
    if (fs::exists(file.pendingRecordPath(2), ec)) {
      EXPECT_EQ(fs::status(file.pendingRecordPath(2)).permissions(), fs::perms(0600));
    }
    EXPECT_EQ(now.size(), db2.size());
    EXPECT_EQ(now.substr(0, kLogStart), db2.substr(0, kLogStart));
    EXPECT_EQ(now.substr(2 * kRecord), db2.substr(2 * kRecord));
    const std::string log = now.substr(kLogStart, MemberRecord::kLogAreaSize);
    const std::set<std::string> whole = {db2.substr(kLogStart, MemberRecord::kLogAreaSize),
                                         std::string(MemberRecord::kLogAreaSize, '1'),
                                         std::string(MemberRecord::kLogAreaSize, '2')};
    EXPECT_TRUE(whole.contains(log)) << "a torn log: " << log;

    const std::string handoffNow = hm.readFile("kov.ovl");
    EXPECT_TRUE(handoffNow == ovl || handoffNow == formatHandoff(saved)) << handoffNow;
    return log;
  }

  HeadlessMachine hm;
  HandoffState handoff;
  HandoffState saved;
  std::string db2;
  std::string ovl;
  int tornOnDisk = 0;
};

TEST_F(KilledSave, EveryRecordStaysWholeAndKovOvlReadable) {
  std::mt19937 random(std::random_device{}());
  // Kills land from before the first save to well into the loop; each
  // cycle takes a few milliseconds of real flushing to the disk.
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  std::string lastLog = db2.substr(kLogStart, MemberRecord::kLogAreaSize);
  int changes = 0;
  int kills = 0;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (; kills < 200 && std::chrono::steady_clock::now() < bound; ++kills) {
    const pid_t pid = startSaveLoop(hm.dir(), "0");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(pid, SIGKILL);
    const int status = exitStatusOf(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself with status " << WEXITSTATUS(status);
    const std::string log = expectWhole();
    if (HasFailure()) return;
    // The history the save was writing opens as it was before or after.
    const history::HistoryStore store = history::HistoryStore::open(hm.file("kov-history.sqlite"));
    ASSERT_FALSE(store.movedAside()) << "the history was left damaged after kill " << kills;
    EXPECT_EQ(store.readings({2, "Baker", "Bea", 'f'}).size() % kLogEntryCount, 0u) << "a part of a save";
    if (log != lastLog) ++changes;
    lastLog = log;
    // A kill in the middle of replacing kov.ovl or of putting a record beside
    // kov.db2 may leave the unfinished copy behind; it is hidden, and never read.
    for (const auto& entry : fs::directory_iterator(hm.dir())) {
      const std::string name = entry.path().filename().string();
      if (name == "kov.db2" || name == "kov.ovl" || name == "kov.cnf" || name == "kov-history.sqlite")
        continue;
      // SQLite's own: a journal a kill left is played back or written over, never removed by hand.
      if (name == "kov-history.sqlite-journal") continue;
      // The whole new record of a save cut short stays until the next save.
      if (name == ".kov.db2.2.new") continue;
      ASSERT_TRUE(name.rfind(".kov.ovl.", 0) == 0 || name.rfind("..kov.db2.2.new.", 0) == 0)
          << "left behind: " << name;
      fs::remove(entry.path());
    }
  }
  std::cout << "the log had changed after " << changes << " of " << kills << " kills; " << tornOnDisk
            << " left the record torn on the disk and whole beside it\n";

  // Left alone, the loop saves: one cycle turns the log into the other one.
  const std::string before = expectWhole();
  const pid_t pid = startSaveLoop(hm.dir(), "1");
  const int status = exitStatusOf(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(expectWhole(), std::string(MemberRecord::kLogAreaSize, before[0] == '1' ? '2' : '1'));
  EXPECT_EQ(hm.readFile("kov.ovl"), formatHandoff(saved));
}

// "Member" and the number in letters (the form takes no digits in a name).
std::string memberName(int number) {
  std::string name = "Member";
  for (; number > 0; number /= 26) name += static_cast<char>('a' + number % 26);
  return name;
}

MemberRecord numberedMember(int number) {
  return test::makeRecord({'r', memberName(number), "Ann", 'f', 5, 6});
}

// The menu adding members, killed at random moments; now and then the test
// leaves the start of a member at the end, as a crash or a full disk in the
// middle of the write would. Every whole record is the member of its number,
// an unfinished tail is the start of the next one, every program sees the
// whole records only, and the menu's repair keeps the whole file aside.
TEST(KilledAdd, EveryMemberStaysWholeAndAnUnfinishedOneIsRepaired) {
  HeadlessMachine hm;
  test::writeMembers(hm, {numberedMember(1)});
  test::writeSettingsFile(hm, "1", "0");
  const MemberFile file(hm.file("kov.db2"), "kov.db2");
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  std::uniform_int_distribution<std::size_t> tailLength(1, kRecord - 1);
  int kills = 0;
  int tails = 0;
  int repairs = 0;
  const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (; kills < 150 && std::chrono::steady_clock::now() < bound; ++kills) {
    if (kills % 10 == 5 && file.end().tailBytes == 0) {
      const std::string next = numberedMember(file.count() + 1).bytes();
      hm.writeFile("kov.db2", hm.readFile("kov.db2") + next.substr(0, tailLength(random)));
      ++tails;
    }
    const pid_t pid = startLoop(KOV_ADD_LOOP, hm.dir(), "0");
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(pid, SIGKILL);
    const int status = exitStatusOf(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the add loop stopped by itself with status " << WEXITSTATUS(status);

    const std::string raw = hm.readFile("kov.db2");
    const std::size_t whole = raw.size() / kRecord;
    for (std::size_t k = 1; k <= whole; ++k) {
      ASSERT_EQ(raw.substr((k - 1) * kRecord, kRecord), numberedMember(static_cast<int>(k)).bytes())
          << "record " << k;
    }
    const std::string tail = raw.substr(whole * kRecord);
    ASSERT_EQ(tail, numberedMember(static_cast<int>(whole) + 1).bytes().substr(0, tail.size()));
    ASSERT_EQ(file.readAll(), raw.substr(0, whole * kRecord));
    ASSERT_EQ(file.count(), static_cast<int>(whole));
    for (const auto& entry : fs::directory_iterator(hm.dir())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("kov.db2.before-repair", 0) != 0) continue;
      // The whole file as it was: the records then, and the unfinished one.
      const std::string kept = hm.readFile(name);
      EXPECT_NE(kept.size() % kRecord, 0u) << name;
      EXPECT_EQ(kept.substr(0, (kept.size() / kRecord) * kRecord),
                raw.substr(0, (kept.size() / kRecord) * kRecord));
      fs::remove(entry.path());
      ++repairs;
    }
  }
  std::cout << kills << " kills while adding members; " << tails << " unfinished records left, " << repairs
            << " repaired with the whole file kept\n";

  // Left alone, one cycle repairs what is left, adds the next member, and
  // clears up whatever the killed writes left behind.
  const int before = file.count();
  const int status = exitStatusOf(startLoop(KOV_ADD_LOOP, hm.dir(), "1"));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file.count(), before + 1);
  EXPECT_EQ(file.end().tailBytes, 0);
  for (const auto& entry : fs::directory_iterator(hm.dir())) {
    const std::string name = entry.path().filename().string();
    // The menu's start takes the logs into the history (and notes the day
    // it checked it, and what it took in); SQLite's journal a kill left is
    // its own to play back or write over.
    if (name == "kov-history.sqlite" || name == "kov-history.sqlite-journal" ||
        name == ".kov-history.checked" || name == ".kov-history.taken-in")
      continue;
    EXPECT_TRUE(name == "kov.db2" || name == "kov.cnf" || name.rfind("kov.db2.before-repair", 0) == 0)
        << "left behind: " << name;
  }
}

}  // namespace
}  // namespace kov
