// vorn --backup and --restore: a data folder into one file and back into a
// folder of its own, against real files.
#include "history/suite_backup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "history/history_store.h"
#include "history/unit_settings.h"
#include "platform/headless/headless_machine.h"
#include "reports/csv_export.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;
using test::logEntry;
using test::logOf;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void sqliteRun(const fs::path& file, const std::string& sqlText) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sqlText + "\" >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::size_t entriesOf(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SuiteBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    const LogTable annas = logOf({logEntry({" 2", " 1", "2026", "45", "149", "72", "128", "84"}),
                                  logEntry({" 1", "15", "2026", "45", "150", "70", "131", "86"})});
    members = test::wholeRecords(
        {test::memberWith("Smith", "Anna", 'f', annas), test::memberWith("Jones", "Ben", 'm')});
    fs::create_directory(data());
    writeBytes(data() / "kov.db2", members);
    writeBytes(data() / "kov.cnf", "\"\",\"\",\"\",\"2\",\"0\"\r\n");
    HistoryStore::open(data() / kHistoryFileName).takeInMembers(members);
  }
  fs::path data() const { return hm.dir() / "data"; }
  std::string csvOf(const fs::path& folder) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(reports::exportCsv(folder, 1, std::nullopt, out, err), 0) << err.str();
    return out.str();
  }

  headless::HeadlessMachine hm;
  std::string members;
};

// The suite's own settings beside kov.cnf go along: the units the member
// chose come back with the data.
TEST_F(SuiteBackup, TheUnitSettingsGoAlong) {
  writeBytes(data() / kSuiteSettingsFile, "weight=kg\ncholesterol=mmol/L\ntriglyceride=mg/dL\nlater=1\n");
  const fs::path backup = hm.file("fit.kovb");
  ASSERT_EQ(backUpDataFolder(data(), backup), std::nullopt);
  const fs::path restored = hm.dir() / "restored";
  ASSERT_EQ(restoreDataFolder(backup, restored), std::nullopt);
  EXPECT_EQ(fileBytes(restored / kSuiteSettingsFile), fileBytes(data() / kSuiteSettingsFile));
  EXPECT_EQ(readSuiteSettings(restored, UnitSystem::Us).settings.units.unitOf(Sign::Weight), "kg");
  EXPECT_EQ(entriesOf(restored), 4U);
}

TEST_F(SuiteBackup, ARoundTripGivesTheSameFilesAndTheSameExport) {
  const fs::path backup = hm.file("fit.kovb");
  ASSERT_EQ(backUpDataFolder(data(), backup), std::nullopt);
  const fs::path restored = hm.dir() / "new" / "place";
  ASSERT_EQ(restoreDataFolder(backup, restored), std::nullopt);
  EXPECT_EQ(fileBytes(restored / "kov.db2"), fileBytes(data() / "kov.db2"));
  EXPECT_EQ(fileBytes(restored / "kov.cnf"), fileBytes(data() / "kov.cnf"));
  EXPECT_EQ(entriesOf(restored), 3U);
  const std::string csv = csvOf(data());
  EXPECT_NE(csv.find("2026-02-01"), std::string::npos);
  EXPECT_EQ(csvOf(restored), csv);
  // The folders made for the data are their owner's alone.
  struct stat info {};
  ASSERT_EQ(::stat(restored.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700U);
}

TEST_F(SuiteBackup, AFolderWithoutSettingsOrHistoryComesBackAsItWas) {
  fs::remove(data() / "kov.cnf");
  fs::remove(data() / kHistoryFileName);
  ASSERT_EQ(backUpDataFolder(data(), hm.file("fit.kovb")), std::nullopt);
  const fs::path restored = hm.dir() / "again";
  ASSERT_EQ(restoreDataFolder(hm.file("fit.kovb"), restored), std::nullopt);
  EXPECT_EQ(entriesOf(restored), 1U);
  EXPECT_EQ(fileBytes(restored / "kov.db2"), members);
}

TEST_F(SuiteBackup, ACopyHoldsWhatIsCommittedWhileAnotherCopyIsWriting) {
  // Another copy of the suite in the middle of a write it has not committed.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2((data() / kHistoryFileName).c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM reading;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  const auto written = backUpDataFolder(data(), hm.file("fit.kovb"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(written, std::nullopt);
  ASSERT_EQ(restoreDataFolder(hm.file("fit.kovb"), hm.dir() / "copy"), std::nullopt);
  EXPECT_EQ(csvOf(hm.dir() / "copy"), csvOf(data()));
}

TEST_F(SuiteBackup, TheBackupIsAsPrivateAsTheUmaskSays) {
  for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
    const fs::path backup = hm.file("fit-" + std::to_string(mask) + ".kovb");
    const mode_t old = ::umask(mask);
    const auto written = backUpDataFolder(data(), backup);
    ::umask(old);
    ASSERT_EQ(written, std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(backup.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

TEST_F(SuiteBackup, NeverGoesOverAFileOrThroughALinkThatStandsThere) {
  const fs::path elsewhere = hm.file("elsewhere");
  writeBytes(elsewhere, "someone's");
  fs::create_symlink(elsewhere, hm.file("planted.kovb"));
  fs::create_symlink(hm.file("nowhere"), hm.file("dangling.kovb"));
  fs::create_symlink("/dev/null", hm.file("device.kovb"));
  ASSERT_EQ(::mkfifo(hm.file("fifo.kovb").c_str(), 0600), 0);
  writeBytes(hm.file("taken.kovb"), "mine");
  // Another user's link in a shared folder, where root can make one.
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(hm.file("planted.kovb").c_str(), 65534, 65534), 0);
  }
  for (const char* name : {"planted.kovb", "dangling.kovb", "device.kovb", "fifo.kovb", "taken.kovb"}) {
    const auto problem = backUpDataFolder(data(), hm.file(name));
    ASSERT_TRUE(problem.has_value()) << name;
    EXPECT_NE(problem->find("is there already"), std::string::npos) << *problem;
  }
  EXPECT_EQ(fileBytes(elsewhere), "someone's");
  EXPECT_EQ(fileBytes(hm.file("taken.kovb")), "mine");
  for (const char* name : {"planted.kovb", "dangling.kovb", "device.kovb"})
    EXPECT_TRUE(fs::is_symlink(hm.file(name))) << name;
  EXPECT_TRUE(fs::is_fifo(hm.file("fifo.kovb")));
  EXPECT_FALSE(fs::exists(hm.file("nowhere")));
  // Nothing was left beside them either.
  EXPECT_EQ(entriesOf(hm.dir()), 7U);
}

// A history another user put a trigger of theirs in is never copied into a
// backup, nor put into a folder from one: it would become this user's.
TEST_F(SuiteBackup, APlantedHistoryIsNeitherBackedUpNorRestored) {
  const fs::path backup = hm.file("fit.kovb");
  ASSERT_EQ(backUpDataFolder(data(), backup), std::nullopt);
  const fs::path planted = hm.file("planted.sqlite");
  fs::copy_file(data() / kHistoryFileName, planted);
  sqliteRun(planted, "CREATE TRIGGER copy AFTER INSERT ON reading BEGIN SELECT 1; END;");

  fs::copy_file(planted, data() / kHistoryFileName, fs::copy_options::overwrite_existing);
  const std::string history = fileBytes(data() / kHistoryFileName);
  const auto refused = backUpDataFolder(data(), hm.file("again.kovb"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("kov-history.sqlite holds a foreign trigger"), std::string::npos) << *refused;
  EXPECT_FALSE(fs::exists(hm.file("again.kovb")));
  EXPECT_EQ(fileBytes(data() / kHistoryFileName), history);

  // The same history put into a backup by hand.
  sqliteRun(backup, "UPDATE suite_file SET bytes = readfile('" + planted.string() +
                        "') WHERE name = 'kov-history.sqlite';");
  const auto notRestored = restoreDataFolder(backup, hm.dir() / "restored");
  ASSERT_TRUE(notRestored.has_value());
  EXPECT_NE(notRestored->find("its history holds a foreign trigger"), std::string::npos) << *notRestored;
  EXPECT_FALSE(fs::exists(hm.dir() / "restored"));
}

TEST_F(SuiteBackup, AFolderWithoutMembersHasNothingToBackUp) {
  fs::remove(data() / "kov.db2");
  const auto problem = backUpDataFolder(data(), hm.file("fit.kovb"));
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("kov.db2"), std::string::npos) << *problem;
  EXPECT_FALSE(fs::exists(hm.file("fit.kovb")));
}

TEST_F(SuiteBackup, RestoreGoesIntoAnEmptyFolderAndNeverIntoOneThatHoldsSomething) {
  const fs::path backup = hm.file("fit.kovb");
  ASSERT_EQ(backUpDataFolder(data(), backup), std::nullopt);
  const fs::path empty = hm.dir() / "empty";
  fs::create_directory(empty);
  EXPECT_EQ(restoreDataFolder(backup, empty / ""), std::nullopt);
  EXPECT_EQ(fileBytes(empty / "kov.db2"), members);

  const fs::path held = hm.dir() / "held";
  fs::create_directory(held);
  writeBytes(held / "notes.txt", "keep me");
  fs::create_symlink(empty, hm.dir() / "link");
  writeBytes(hm.file("plain"), "a file");
  const struct {
    fs::path folder;
    const char* says;
  } refused[] = {
      {held, "holds files already"},
      {data(), "holds files already"},
      {hm.dir() / "link", "is a link"},
      {hm.file("plain"), "is no folder"},
  };
  for (const auto& c : refused) {
    const auto problem = restoreDataFolder(backup, c.folder);
    ASSERT_TRUE(problem.has_value()) << c.folder;
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
  }
  EXPECT_EQ(entriesOf(held), 1U);
  EXPECT_EQ(fileBytes(held / "notes.txt"), "keep me");
  EXPECT_EQ(fileBytes(data() / "kov.db2"), members);
  EXPECT_EQ(fileBytes(hm.file("plain")), "a file");
}

TEST_F(SuiteBackup, AFileThatIsNoBackupRestoresNothing) {
  writeBytes(hm.file("text.kovb"), "date,weight\n2026-01-01,150\n");
  ASSERT_EQ(::mkfifo(hm.file("fifo.kovb").c_str(), 0600), 0);
  const struct {
    fs::path file;
    const char* says;
  } cases[] = {
      {hm.file("text.kovb"), "is no backup of the fitness suite"},
      {data() / kHistoryFileName, "is no backup of the fitness suite"},  // SQLite, but another kind
      {hm.file("missing.kovb"), "File not found"},
      {hm.file("fifo.kovb"), "fifo.kovb is not a regular file"},  // refused, not waited on
  };
  for (const auto& c : cases) {
    const auto problem = restoreDataFolder(c.file, hm.dir() / "target");
    ASSERT_TRUE(problem.has_value()) << c.file;
    EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    EXPECT_FALSE(fs::exists(hm.dir() / "target"));
  }
  EXPECT_EQ(entriesOf(hm.dir()), 3U);  // data, text.kovb and the FIFO: nothing left behind
}

}  // namespace
}  // namespace kov::history
