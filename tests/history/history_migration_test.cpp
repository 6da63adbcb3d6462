// A history kept by the first version of the suite, opened by this one:
// every reading is there, and the file now checks what its columns hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <tuple>

#include "history/history_schema.h"
#include "history/history_store.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

std::string sqliteAnswer(const fs::path& file, const std::string& query) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + query + "\"";
  std::string answer;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
    ::pclose(pipe);
  }
  return answer;
}

// The history a fixture (history-v1.sql, history-v2.sql) makes.
fs::path historyOf(const headless::HeadlessMachine& hm, const std::string& fixture) {
  const fs::path file = hm.file("kov-history.sqlite");
  const std::string command =
      "sqlite3 '" + file.string() + "' < '" KOV_HISTORY_FIXTURES "/" + fixture + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return file;
}

fs::path firstVersionHistory(const headless::HeadlessMachine& hm) {
  return historyOf(hm, "history-v1.sql");
}

TEST(HistoryMigration, FindsEveryReadingOfTheFirstVersion) {
  headless::HeadlessMachine hm;
  const fs::path file = firstVersionHistory(hm);
  const MemberIdentity anna{1, "Smith", "Anna", 'f'};
  const MemberIdentity ben{2, "Jones", "Ben", 'm'};
  {
    HistoryStore store = HistoryStore::open(file);
    EXPECT_FALSE(store.movedAside());
    const std::vector<Reading> annas = store.readings(anna);
    ASSERT_EQ(annas.size(), 3u);  // the removed one stays removed
    EXPECT_EQ(annas[0].date, "2026-01-15");
    EXPECT_EQ(annas[0].text,
              (std::array<std::string, kSignCount>{"45", "150", "72", "128", "84", "190", "110"}));
    EXPECT_EQ(annas[1].typed(Sign::Weight), "149.5");
    EXPECT_EQ(annas[2].date, "2/30/2026");
    EXPECT_FALSE(annas[2].calendarDate);
    for (const Reading& r : annas) EXPECT_FALSE(r.imported());
    ASSERT_EQ(store.readings(ben).size(), 1u);
    EXPECT_EQ(store.readings(ben)[0].typed(Sign::Systolic), "140");
  }
  EXPECT_EQ(sqliteAnswer(file, "PRAGMA user_version"), "3\n");
  // The log's hash is kept, so the take-in still passes over a known log.
  EXPECT_EQ(sqliteAnswer(file, "SELECT log_hash FROM member WHERE id = 1"), "1234567\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT count(*) FROM reading"), "5\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT strict FROM pragma_table_list WHERE name IN ('member', 'reading')"),
            "1\n1\n");
}

TEST(HistoryMigration, TheNewTablesRefuseWhatTheirColumnsDoNotHold) {
  headless::HeadlessMachine hm;
  const fs::path file = firstVersionHistory(hm);
  { HistoryStore::open(file); }
  // Each of these breaks a rule of the table; each must be refused.
  const char* const refused[] = {
      "INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic, "
      "cholesterol, triglyceride) VALUES (99, 1, '2026-01-01', 1, '', '', '', '', '', '', '')",
      "INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic, "
      "cholesterol, triglyceride, time) VALUES (1, 1, '2026-01-01', 1, '', '', '', '', '', '', '', '07:00')",
      "UPDATE reading SET weight_unit = 'st' WHERE id = 1",
      "UPDATE reading SET calendar = 'yes' WHERE id = 1",
  };
  for (const char* statement : refused) {
    const std::string command = "sqlite3 -cmd 'PRAGMA foreign_keys = ON' '" + file.string() + "' \"" +
                                statement + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << statement;
  }
  EXPECT_EQ(sqliteAnswer(file, "SELECT count(*) FROM reading"), "5\n");
}

// The open names what each version holds instead of building it; the names
// must be what the steps make, in a model and in a file opened for real.
TEST(HistorySchema, TheNamedObjectsAreWhatEachVersionMakes) {
  auto objectsOf = [](sql::Connection& db) {
    std::set<std::tuple<std::string, std::string, std::string>> objects;
    sql::Statement all(db, "SELECT type, name, tbl_name FROM sqlite_master");
    while (all.step()) objects.emplace(all.text(0), all.text(1), all.text(2));
    return objects;
  };
  auto named = [](std::int64_t version) {
    std::set<std::tuple<std::string, std::string, std::string>> objects;
    for (const SchemaObject& o : schema::objectsAsOf(version)) objects.emplace(o.type, o.name, o.table);
    return objects;
  };
  for (const std::int64_t version : {1, 2, 3}) {
    sql::Connection file(":memory:");
    file.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
    sql::Connection model(":memory:");
    schema::buildAsOf(model, file);
    EXPECT_EQ(named(version), objectsOf(model)) << "version " << version;
  }
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("kov-history.sqlite");
  HistoryStore::open(file);
  sql::Connection opened(file);
  const std::int64_t current = opened.number("PRAGMA user_version");
  EXPECT_FALSE(named(current).empty());
  EXPECT_EQ(named(current), objectsOf(opened));
  // The first version's file, brought up, holds what the current one makes.
  headless::HeadlessMachine old;
  HistoryStore::open(firstVersionHistory(old));
  sql::Connection migrated(old.file("kov-history.sqlite"));
  EXPECT_EQ(named(current), objectsOf(migrated));
  // So does the second version's.
  headless::HeadlessMachine second;
  HistoryStore::open(historyOf(second, "history-v2.sql"));
  sql::Connection fromSecond(second.file("kov-history.sqlite"));
  EXPECT_EQ(named(current), objectsOf(fromSecond));
}

TEST(HistoryMigration, FindsEveryReadingOfTheSecondVersionAndNoneIsEdited) {
  headless::HeadlessMachine hm;
  const fs::path file = historyOf(hm, "history-v2.sql");
  const MemberIdentity anna{1, "Smith", "Anna", 'f'};
  {
    HistoryStore store = HistoryStore::open(file);
    const std::vector<Reading> annas = store.readings(anna);
    ASSERT_EQ(annas.size(), 4u);  // the removed one stays removed
    EXPECT_EQ(test::summary(annas),
              (std::vector<std::string>{"2026-01-15 45 150 72 128 84 190 110", "2026-01-20 _ _ 66 131 85 _ _",
                                        "2026-01-21 _ 68.2 _ _ _ _ _", "2/30/2026 45 148 70 _ _ _ _"}));
    EXPECT_EQ(annas[1].time, "07:34:49");
    EXPECT_EQ(annas[1].utcOffsetMinutes, 60);
    EXPECT_EQ(annas[1].note, "after the walk – tired");
    EXPECT_EQ(annas[1].sourceFile, "bp.csv");
    EXPECT_EQ(annas[2].unitOf(Sign::Weight), "kg");
    for (const Reading& r : annas) EXPECT_FALSE(r.edited) << r.date;
  }
  EXPECT_EQ(sqliteAnswer(file, "PRAGMA user_version"), "3\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT log_hash FROM member WHERE id = 1"), "7654321\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT records_hash FROM taken_in"), "42\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT count(*) FROM reading WHERE removed = 1"), "1\n");
  EXPECT_EQ(sqliteAnswer(file, "SELECT strict FROM pragma_table_list WHERE name = 'reading'"), "1\n");
  {
    HistoryStore store = HistoryStore::open(file);
    // Its correction sticks in the new file: the unchanged log leaves it.
    Reading fixed = store.readings(anna).at(3);
    fixed.date = "2026-02-28";
    ASSERT_TRUE(store.updateReading(anna, fixed.id, fixed));
    LogTable log =
        test::logOf({test::logEntry({" 1", "15", "2026", "45", "150", "72", "128", "84", "190", "110"}),
                     test::logEntry({" 2", "30", "2026", "45", "148", "70"})});
    EXPECT_EQ(store.recordLog(anna, log), (Recorded{0, 0}));
    EXPECT_EQ(store.readings(anna).at(3).date, "2026-02-28");
  }
}

TEST(HistoryMigration, TheThirdVersionRefusesAnEditHalfKept) {
  headless::HeadlessMachine hm;
  const fs::path file = historyOf(hm, "history-v2.sql");
  { HistoryStore::open(file); }
  // Each breaks a rule of what an edited reading keeps; each is refused.
  const char* const refused[] = {
      "UPDATE reading SET edited = 1 WHERE id = 1",
      "UPDATE reading SET brought_date = '2026-01-15' WHERE id = 1",
      "UPDATE reading SET edited = 1, brought_date = '2026-01-15' WHERE id = 1",
      "UPDATE reading SET note = 'typed in the log' WHERE id = 1",
      "UPDATE reading SET edited = 2 WHERE id = 1",
  };
  for (const char* statement : refused) {
    const std::string command = "sqlite3 -cmd 'PRAGMA foreign_keys = ON' '" + file.string() + "' \"" +
                                statement + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0) << statement;
  }
  EXPECT_EQ(sqliteAnswer(file, "SELECT count(*) FROM reading WHERE edited = 0 AND note = ''"), "4\n");
}

}  // namespace
}  // namespace kov::history
