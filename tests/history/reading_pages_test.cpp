// The History screen's pages: read from any reading through the index, in
// either direction, they give the member's readings in the list's order,
// newest first, none missing, none twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "history/history_store.h"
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

}  // namespace
}  // namespace kov::history
