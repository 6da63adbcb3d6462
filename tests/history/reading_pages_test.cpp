// The History screen's pages: read from any reading through the index, in
// either direction, they give the member's readings in the list's order,
// newest first, none missing, none twice.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include "history/calendar_day.h"
#include "history/history_store.h"
#include "history/reading_queries.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

using test::logEntry;
using test::logOf;

const MemberIdentity kAnna{1, "Smith", "Anna", 'f'};
const MemberIdentity kBen{2, "Jones", "Ben", 'm'};

// Anna's logs, saved in turn: days in and out of order, one day in two
// entries, dates that are no calendar dates among them (in the first log,
// the third and the last), and one reading removed; Ben's readings beside.
HistoryStore annasHistory(const headless::HeadlessMachine& hm) {
  HistoryStore store = HistoryStore::open(hm.file("kov-history.sqlite"));
  const char* days[] = {" 3", "12", " 7", " 7", "28", " 1", "19", " 5", "11"};
  for (int log = 0; log < 6; ++log) {
    std::vector<LogEntry> entries;
    for (int k = 0; k < 9; ++k) {
      const std::string month = std::to_string(1 + log);
      const bool undated = (log == 0 && k == 4) || (log == 2 && k == 8) || (log == 5 && k == 0);
      const std::string day = undated ? "45" : days[k];
      entries.push_back(logEntry({month, day, "2026", "45", std::to_string(150 + log * 9 + k)}));
    }
    store.recordLog(kAnna, logOf(entries));
    store.recordLog(kBen, logOf({entries[0], entries[1]}));
  }
  const std::vector<Reading> all = store.readings(kAnna);
  EXPECT_TRUE(store.removeReading(kAnna, all.at(20).id));
  return store;
}

std::vector<std::string> newestFirstSummary(const HistoryStore& store) {
  std::vector<std::string> lines = test::summary(store.readings(kAnna));
  std::reverse(lines.begin(), lines.end());
  return lines;
}

TEST(ReadingPages, PagesReadDownFromTheTopOrUpFromTheEndGiveTheWholeListInOrder) {
  const headless::HeadlessMachine hm;
  const HistoryStore store = annasHistory(hm);
  const std::vector<std::string> expected = newestFirstSummary(store);
  ASSERT_EQ(expected.size(), 53u);
  EXPECT_EQ(store.readingCount(kAnna), expected.size());
  EXPECT_EQ(store.readingCount({9, "No", "One", 'm'}), 0u);

  for (const std::size_t size : {1u, 2u, 4u, 15u, 60u}) {
    std::vector<Reading> down;
    for (;;) {
      const auto page = store.readingsAfter(kAnna, down.empty() ? nullptr : &down.back(), size);
      ASSERT_LE(page.size(), size);
      down.insert(down.end(), page.begin(), page.end());
      if (page.size() < size) break;
    }
    EXPECT_EQ(test::summary(down), expected) << "down, pages of " << size;

    std::vector<Reading> up;
    for (;;) {
      const auto page = store.readingsBefore(kAnna, up.empty() ? nullptr : &up.front(), size);
      ASSERT_LE(page.size(), size);
      up.insert(up.begin(), page.begin(), page.end());
      if (page.size() < size) break;
    }
    EXPECT_EQ(test::summary(up), expected) << "up, pages of " << size;
  }
  // The three readings without a calendar date come first, the latest first.
  EXPECT_TRUE(expected[0].starts_with("6/45/2026")) << expected[0];
  EXPECT_TRUE(expected[2].starts_with("1/45/2026")) << expected[2];
  EXPECT_TRUE(expected[3].starts_with("2026-06-28")) << expected[3];
}

// Where a reading stands is where the pages show it: the History screen
// puts its bar there after a correction moved the reading.
TEST(ReadingPages, EachReadingsPlaceIsWhereThePagesShowIt) {
  const headless::HeadlessMachine hm;
  const HistoryStore store = annasHistory(hm);
  std::vector<Reading> newestFirst = store.readings(kAnna);
  std::reverse(newestFirst.begin(), newestFirst.end());
  for (std::size_t k = 0; k < newestFirst.size(); ++k)
    EXPECT_EQ(store.placeOf(kAnna, newestFirst[k].id), k) << newestFirst[k].date;
  EXPECT_EQ(store.placeOf(kBen, newestFirst[0].id), std::nullopt) << "another member's";
  const std::vector<Reading> all = store.readings(kAnna);
  EXPECT_EQ(store.placeOf(kAnna, all.back().id + 1000), std::nullopt);
}

TEST(ReadingPages, EachReadingHandsOverWhatReadingsReturns) {
  const headless::HeadlessMachine hm;
  const HistoryStore store = annasHistory(hm);
  std::vector<Reading> handed;
  store.eachReading(kAnna, [&](const Reading& reading) { handed.push_back(reading); });
  EXPECT_EQ(test::summary(handed), test::summary(store.readings(kAnna)));
  std::size_t none = 0;
  store.eachReading({9, "No", "One", 'm'}, [&](const Reading&) { ++none; });
  EXPECT_EQ(none, 0u);
}

// Anna's readings around the edges of periods: month ends, a leap day,
// two readings of one day (one with a time of day, which orders it after
// the log's), and dates that are no calendar dates.
HistoryStore edgesHistory(const headless::HeadlessMachine& hm) {
  HistoryStore store = HistoryStore::open(hm.file("kov-history.sqlite"));
  const char* dates[][3] = {{" 1", "31", "2024"}, {" 2", " 1", "2024"}, {" 2", "29", "2024"},
                            {" 3", " 1", "2024"}, {" 2", "30", "2024"}, {" 3", "31", "2024"},
                            {" 4", " 1", "2024"}, {"12", "31", "2023"}, {"13", " 1", "2024"}};
  std::vector<LogEntry> entries;
  for (const auto& date : dates) entries.push_back(logEntry({date[0], date[1], date[2], "45", "150"}));
  store.recordLog(kAnna, logOf(entries));
  ImportBatch batch = store.beginImport(kAnna);
  for (const char* when : {"2024-02-29", "2024-03-01", "2024-03-31"}) {
    Reading reading;
    reading.date = when;
    reading.calendarDate = true;
    reading.time = "07:30";
    reading.text[static_cast<std::size_t>(Sign::Pulse)] = "61";
    reading.sourceFormat = "test";
    reading.sourceFile = "edges.csv";
    batch.add(reading);
  }
  batch.commit();
  store.recordLog(kBen, logOf({entries[2]}));
  return store;
}

TEST(ReadingPages, WithinAPeriodThePagesHoldItsReadingsAndNoOthersToItsEdges) {
  const headless::HeadlessMachine hm;
  const HistoryStore store = edgesHistory(hm);
  const auto day = [](const char* iso) { return *calendarDay(iso); };
  const auto between = [&](const char* from, const char* to) {
    return *Period::between(from ? std::optional(day(from)) : std::nullopt,
                            to ? std::optional(day(to)) : std::nullopt);
  };
  struct Case {
    Period period;
    std::size_t count;
  };
  const Case cases[] = {
      {between("2024-02-01", "2024-02-29"), 3},  // 1 and 29 February, 29 February at 07:30
      {between("2024-02-29", "2024-02-29"), 2},  // the leap day alone
      {between("2024-03-01", "2024-03-31"), 4},
      {between("2024-01-01", "2024-01-30"), 0},  // no reading in it
      {between(nullptr, "2024-01-31"), 2},       // up to: 2023-12-31 and 2024-01-31
      {between("2024-03-31", nullptr), 3},       // from: 31 March twice and 1 April
      {Period::last(*periodLengthOf("1m"), day("2024-03-31")), 4},
      {Period(), 12},  // the whole history, the two undated included
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const Reading& reading : store.readings(kAnna))
      if (c.period.holds(reading)) expected.push_back(test::summary({reading})[0] + " " + reading.time);
    std::reverse(expected.begin(), expected.end());
    const auto lines = [](const std::vector<Reading>& readings) {
      std::vector<std::string> out;
      for (const Reading& reading : readings) out.push_back(test::summary({reading})[0] + " " + reading.time);
      return out;
    };
    ASSERT_EQ(expected.size(), c.count) << c.period.name();
    EXPECT_EQ(store.readingCount(kAnna, c.period), c.count) << c.period.name();
    EXPECT_EQ(lines(store.readings(kAnna, c.period)), std::vector(expected.rbegin(), expected.rend()))
        << c.period.name();
    for (const std::size_t size : {1u, 2u, 3u, 20u}) {
      std::vector<Reading> down;
      for (;;) {
        const auto page = store.readingsAfter(kAnna, down.empty() ? nullptr : &down.back(), size, c.period);
        down.insert(down.end(), page.begin(), page.end());
        if (page.size() < size) break;
      }
      EXPECT_EQ(lines(down), expected) << c.period.name() << ", down in pages of " << size;
      std::vector<Reading> up;
      for (;;) {
        const auto page = store.readingsBefore(kAnna, up.empty() ? nullptr : &up.front(), size, c.period);
        up.insert(up.begin(), page.begin(), page.end());
        if (page.size() < size) break;
      }
      EXPECT_EQ(lines(up), expected) << c.period.name() << ", up in pages of " << size;
    }
  }
  // Ben's reading of 29 February is his alone.
  EXPECT_EQ(store.readingCount(kBen, between("2024-02-29", "2024-02-29")), 1u);
}

// How SQLite runs a query: the lines of its plan.
std::string planOf(const std::filesystem::path& file, const std::string& query) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* plan = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + query).c_str(), -1, &plan, nullptr), SQLITE_OK)
      << sqlite3_errstr(sqlite3_errcode(db));
  std::string lines;
  while (sqlite3_step(plan) == SQLITE_ROW)
    lines += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)) + std::string("\n");
  sqlite3_finalize(plan);
  sqlite3_close(db);
  return lines;
}

// Paging stays quick however long the history: every page of the dated
// readings, within a period or not, is a search of the list's index from
// where it starts, never a sort.
TEST(ReadingPages, EveryDatedPageAndCountIsASearchOfTheListsIndex) {
  const headless::HeadlessMachine hm;
  { const HistoryStore store = edgesHistory(hm); }
  using queries::Part;
  using queries::Way;
  for (const Way way : {Way::Down, Way::Up}) {
    for (const bool fromReading : {false, true}) {
      for (const bool inPeriod : {false, true}) {
        const std::string plan = planOf(hm.file("kov-history.sqlite"),
                                        queries::pageQuery(Part::Dated, way, fromReading, inPeriod));
        const std::string which = std::string(way == Way::Down ? "down" : "up") +
                                  (fromReading ? ", from a reading" : ", from an end") +
                                  (inPeriod ? ", in a period" : "");
        EXPECT_NE(plan.find("SEARCH reading USING INDEX reading_in_list"), std::string::npos)
            << which << ": " << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << which << ": " << plan;
        // The search starts at the page's reading or the period's end, and
        // within a period it stops at the other end.
        const bool down = way == Way::Down;
        const char* bounds = !inPeriod ? (down ? "date<?" : "date>?") : "date>? AND date<?";
        if (fromReading || inPeriod) {
          EXPECT_NE(plan.find(bounds), std::string::npos) << which << ": " << plan;
        }
      }
    }
  }
  for (const bool inPeriod : {false, true}) {
    const std::string plan = planOf(hm.file("kov-history.sqlite"), queries::countQuery(inPeriod));
    EXPECT_NE(plan.find("USING COVERING INDEX reading_in_list"), std::string::npos) << plan;
  }
}

}  // namespace
}  // namespace kov::history
