// The menu's start and the history when nothing changed since the last
// complete take-in: the history is not opened at all. Proved without a
// clock: a history whose bytes no longer read as SQLite, but which kept
// its inode, size and mtime, is left untouched by a start that passes it
// over, and set aside by any start that opens it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;

constexpr const char* kHistory = "kov-history.sqlite";
constexpr const char* kTakenInMark = ".kov-history.taken-in";
constexpr const char* kCheckMark = ".kov-history.checked";
constexpr uid_t kSomeoneElse = 65534;

// Anna with `entries` dated entries in her log: month k of 2026.
MemberRecord annaWith(int entries) {
  return test::memberWithLog({'r', "Smith", "Anna", 'f'}, entries);
}

const history::MemberIdentity kAnna{1, "Smith", "Anna", 'f'};

std::size_t annasReadings(const HeadlessMachine& hm) {
  return history::HistoryStore::open(hm.file(kHistory)).readings(kAnna).size();
}

bool setAside(const HeadlessMachine& hm) {
  for (const auto& entry : fs::directory_iterator(hm.dir()))
    if (entry.path().filename().string().starts_with(std::string(kHistory) + ".damaged-")) return true;
  return false;
}

// A folder after a start that took Anna's log in whole.
void startedOnce(HeadlessMachine& hm, int entries = 2) {
  test::writeMembers(hm, {annaWith(entries)});
  test::writeSettingsFile(hm, "1", "1");
  test::runMenuOn(hm);
  ASSERT_EQ(annasReadings(hm), static_cast<std::size_t>(entries));
  ASSERT_TRUE(fs::exists(hm.file(kTakenInMark)));
}

// Overwrites `bytes` at `offset` of the history in place and gives it back
// its mtime: the same inode, size and mtime, other bytes.
void damageKeepingItsLooks(const HeadlessMachine& hm, off_t offset, const std::string& bytes) {
  const fs::path file = hm.file(kHistory);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// The header's first 16 bytes: any open finds no SQLite file there.
void damageTheHeader(const HeadlessMachine& hm) {
  damageKeepingItsLooks(hm, 0, std::string(16, '\x5a'));
}

TEST(MenuStartHistory, WhatMakesTheStartOpenAHistoryWhoseLooksWereKept) {
  struct Case {
    const char* name;
    std::function<void(HeadlessMachine&)> change;
    bool opened;  // and so the damaged file set aside
    bool asRoot = false;
  };
  const Case cases[] = {
      {"nothing changed", [](HeadlessMachine&) {}, false},
      {"another log in kov.db2", [](HeadlessMachine& hm) { test::writeMembers(hm, {annaWith(3)}); }, true},
      {"a journal beside it",
       [](HeadlessMachine& hm) { hm.writeFile(std::string(kHistory) + "-journal", ""); }, true},
      {"a WAL beside it", [](HeadlessMachine& hm) { hm.writeFile(std::string(kHistory) + "-wal", ""); },
       true},
      {"the day's check due", [](HeadlessMachine& hm) { fs::remove(hm.file(kCheckMark)); }, true},
      {"no mark of the take-in", [](HeadlessMachine& hm) { fs::remove(hm.file(kTakenInMark)); }, true},
      {"the mark cut short",
       [](HeadlessMachine& hm) {
         fs::resize_file(hm.file(kTakenInMark), fs::file_size(hm.file(kTakenInMark)) - 1);
       },
       true},
      {"the mark a link to a mark",
       [](HeadlessMachine& hm) {
         fs::rename(hm.file(kTakenInMark), hm.file("kept-mark"));
         fs::create_symlink(hm.file("kept-mark"), hm.file(kTakenInMark));
       },
       true},
      {"the mark another user's",
       [](HeadlessMachine& hm) {
         ASSERT_EQ(::chown(hm.file(kTakenInMark).c_str(), kSomeoneElse, kSomeoneElse), 0);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.asRoot && ::geteuid() != 0) continue;  // only root can give a file away
    HeadlessMachine hm;
    startedOnce(hm);
    damageTheHeader(hm);
    const std::string damaged = hm.readFile(kHistory);
    c.change(hm);
    test::runMenuOn(hm);
    EXPECT_EQ(setAside(hm), c.opened) << test::noticeRow(hm);
    if (c.opened) {
      EXPECT_NE(test::noticeRow(hm).find("Damaged history moved aside"), std::string::npos)
          << test::noticeRow(hm);
      // The new history holds the log as kov.db2 now has it.
      EXPECT_EQ(annasReadings(hm), c.name == std::string("another log in kov.db2") ? 3u : 2u);
    } else {
      EXPECT_EQ(hm.readFile(kHistory), damaged);
      EXPECT_EQ(test::noticeRow(hm).find("istory"), std::string::npos) << test::noticeRow(hm);
    }
  }
}

// The day's check reads what no open's signs do: damage deep in the file,
// with the file's looks kept, is found by the first start of a day and by
// no other.
TEST(MenuStartHistory, TheDaysFirstStartChecksAHistoryThatLooksUnchanged) {
  HeadlessMachine hm;
  startedOnce(hm, 9);
  const std::string sound = hm.readFile(kHistory);
  ASSERT_GT(sound.size(), 8192u);
  damageKeepingItsLooks(hm, 4096 + 100, std::string(sound.size() - 4096 - 100, '\x5a'));
  const std::string damaged = hm.readFile(kHistory);

  test::runMenuOn(hm);
  EXPECT_EQ(hm.readFile(kHistory), damaged);
  EXPECT_FALSE(setAside(hm));

  fs::remove(hm.file(kCheckMark));
  test::runMenuOn(hm);
  EXPECT_TRUE(setAside(hm)) << test::noticeRow(hm);
  EXPECT_EQ(annasReadings(hm), 9u);
  EXPECT_TRUE(fs::exists(hm.file(kCheckMark)));
}

// A history put in place of the one last taken in, or gone, is another
// file: kov.db2, unchanged, is taken into it at the next start.
TEST(MenuStartHistory, AHistoryReplacedOrDeletedIsTakenInto) {
  struct Case {
    const char* name;
    std::function<void(HeadlessMachine&)> replace;
  };
  const Case cases[] = {
      {"an older copy renamed over it",
       [](HeadlessMachine& hm) { fs::rename(hm.file("older.sqlite"), hm.file(kHistory)); }},
      {"deleted", [](HeadlessMachine& hm) { fs::remove(hm.file(kHistory)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessMachine hm;
    startedOnce(hm, 2);
    fs::copy_file(hm.file(kHistory), hm.file("older.sqlite"));
    test::writeMembers(hm, {annaWith(5)});
    test::runMenuOn(hm);
    ASSERT_EQ(annasReadings(hm), 5u);
    c.replace(hm);
    test::runMenuOn(hm);
    EXPECT_EQ(annasReadings(hm), 5u);
    EXPECT_EQ(test::noticeRow(hm).find("istory"), std::string::npos) << test::noticeRow(hm);
  }
}

}  // namespace
}  // namespace kov
