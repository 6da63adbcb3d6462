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

fs::path firstVersionHistory(const headless::HeadlessMachine& hm) {
  const fs::path file = hm.file("kov-history.sqlite");
  const std::string command =
      "sqlite3 '" + file.string() + "' < '" KOV_HISTORY_FIXTURES "/history-v1.sql' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return file;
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
  EXPECT_EQ(sqliteAnswer(file, "PRAGMA user_version"), "2\n");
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
  for (const std::int64_t version : {1, 2}) {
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
}

}  // namespace
}  // namespace kov::history
