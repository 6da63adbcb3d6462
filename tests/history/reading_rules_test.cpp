// What a saved log adds to the history: new dates, corrections, and what
// never removes a reading.
#include <gtest/gtest.h>

#include "history/calendar_day.h"
#include "history/history_store.h"
#include "history/log_reading.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

using test::logEntry;
using test::logOf;

// The fields run month, day, year, age, weight and then the other signs. Some are padded as on the
// screen, and summary shows them trimmed: " 70" here is 70 in kJan15Line.
const LogEntry kJan15 = logEntry({" 1", "15", "2026", "45", "180", " 70", "120", " 80", "200", "150"});
// Only the weight differs from kJan15, 181 for 180. The date is the same, so saving this in the
// same entry is a correction.
const LogEntry kJan15Fixed = logEntry({" 1", "15", "2026", "45", "181", " 70", "120", " 80", "200", "150"});
// The last two signs are blank, which gives the "_ _" at the end of kFeb01Line.
const LogEntry kFeb01 = logEntry({" 2", " 1", "2026", "45", "179", " 68", "118", " 78", "", ""});
const LogEntry kMar01 = logEntry({" 3", " 1", "2026", "46", "178"});
// A month typed, nothing else: a reading with a date that is no date.
const LogEntry kMonthOnly = logEntry({" 4"});
// Fields typed after a blank month: the entry is empty.
const LogEntry kNoMonth = logEntry({"", "15", "2026", "45", "180"});

constexpr const char* kJan15Line = "2026-01-15 45 180 70 120 80 200 150";
constexpr const char* kJan15FixedLine = "2026-01-15 45 181 70 120 80 200 150";
constexpr const char* kFeb01Line = "2026-02-01 45 179 68 118 78 _ _";

// The number is the record's place in kov.db2. The removal test depends on it: its single record
// is member 1 with this name and sex, so both ways of recording reach the same history.
const MemberIdentity kAnna{1, "Smith", "Anna", 'f'};

TEST(ReadingRules, EachSavedLogAddsOrCorrectsAndNothingIsRemoved) {
  struct Case {
    const char* what;
    std::vector<LogTable> saves;
    std::vector<std::string> readings;
    Recorded lastSave;
  };
  const Case cases[] = {
      {"a new date is a new reading",
       {logOf({kJan15}), logOf({kJan15, kFeb01})},
       {kJan15Line, kFeb01Line},
       {1, 0}},
      {"the same date in the same entry is corrected",
       {logOf({kJan15}), logOf({kJan15Fixed})},
       {kJan15FixedLine},
       {0, 1}},
      {"overtyping an old entry with a new date keeps the old reading",
       {logOf({kJan15}), logOf({kMar01})},
       {kJan15Line, "2026-03-01 46 178 _ _ _ _ _"},
       {1, 0}},
      {"Clear Log removes nothing", {logOf({kJan15, kFeb01}), LogTable()}, {kJan15Line, kFeb01Line}, {0, 0}},
      {"an empty entry is no reading", {logOf({kNoMonth, kJan15})}, {kJan15Line}, {1, 0}},
      {"the same log saved again changes nothing", {logOf({kJan15}), logOf({kJan15})}, {kJan15Line}, {0, 0}},
      {"one date in two entries is two readings",
       {logOf({kJan15, kJan15})},
       {kJan15Line, kJan15Line},
       {2, 0}},
      {"oldest first, whatever the entry", {logOf({kFeb01, kJan15})}, {kJan15Line, kFeb01Line}, {2, 0}},
      {"a date that is no calendar date is kept as typed, after the calendar ones",
       {logOf({logEntry({" 2", "30", "2026", "45"}), kMonthOnly, logEntry({" 1", " 5", "26", "", "170"}),
               kFeb01})},
       {kFeb01Line, "2/30/2026 45 _ _ _ _ _ _", "4// _ _ _ _ _ _ _", "1/5/26 _ 170 _ _ _ _ _"},
       {4, 0}},
      {"signs are kept as typed, trimmed",
       {logOf({logEntry({"12", "31", "2025", " 4", "18O", " .5", "-1"})})},
       {"2025-12-31 4 18O .5 -1 _ _ _"},
       {1, 0}},
  };
  for (const Case& c : cases) {
    headless::HeadlessMachine hm;
    HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
    Recorded last;
    for (const LogTable& log : c.saves) last = store.recordLog(kAnna, log);
    EXPECT_EQ(test::summary(store.readings(kAnna)), c.readings) << c.what;
    EXPECT_EQ(last, c.lastSave) << c.what;
  }
}

TEST(ReadingRules, CalendarDates) {
  struct Case {
    const char *month, *day, *year;
    std::optional<std::string> date;
  };
  const Case cases[] = {
      {" 1", " 5", "2026", "2026-01-05"}, {"12", "31", "1999", "1999-12-31"},
      {"2", "29", "2024", "2024-02-29"},  {"2", "29", "2000", "2000-02-29"},
      {"2", "29", "1900", std::nullopt},  {"2", "29", "2026", std::nullopt},
      {"4", "31", "2026", std::nullopt},  {"13", "1", "2026", std::nullopt},
      {"0", "1", "2026", std::nullopt},   {"1", "0", "2026", std::nullopt},
      {"1", "5", "26", std::nullopt},     {"1", "5", "    ", std::nullopt},
      {"1", "5", "026", std::nullopt},    {"1", "5", "0999", std::nullopt},
      {"1a", "5", "2026", std::nullopt},  {"1", "5", "20 6", std::nullopt},
      {"+1", "5", "2026", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calendarDate(c.month, c.day, c.year), c.date) << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST(ReadingRules, AStoredCalendarDateIsReadOnlyWhenItIsARealDay) {
  for (const char* real : {"2024-02-29", "2000-02-29", "1999-12-31", "0999-01-01"}) {
    const auto day = calendarDay(real);
    ASSERT_TRUE(day) << real;
    EXPECT_EQ(isoText(*day), real);
  }
  for (const char* none : {"2023-02-29", "1900-02-29", "2026-04-31", "2026-13-01", "2026-00-10", "2026-01-00",
                           "2026-1-05", "+026-01-05", "2026/01/05", " 2026-01-5", "2026-01-05 ", "", "1970"})
    EXPECT_FALSE(calendarDay(none)) << none;
}

TEST(ReadingRules, ASignIsANumberOnlyWhenTypedAsOne) {
  const struct {
    const char* typed;
    std::optional<double> value;
  } cases[] = {{"180", 180},
               {"-1", -1},
               {"+5", 5},
               {".5", 0.5},
               {"98.", 98},
               {"", std::nullopt},
               {"18O", std::nullopt},
               {"1e5", std::nullopt},
               {"nan", std::nullopt},
               {"inf", std::nullopt},
               {"-", std::nullopt},
               {".", std::nullopt},
               {"1.2.3", std::nullopt},
               {"1 2", std::nullopt}};
  for (const auto& c : cases) {
    Reading reading;
    reading.text[static_cast<std::size_t>(Sign::Weight)] = c.typed;
    EXPECT_EQ(reading.value(Sign::Weight), c.value) << c.typed;
  }
}

TEST(ReadingRules, ARemovedReadingStaysRemovedUntilItsEntryChanges) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  store.recordLog(kAnna, logOf({kJan15, kFeb01}));
  const std::int64_t typo = store.readings(kAnna).at(0).id;
  EXPECT_FALSE(store.removeReading({2, "Smith", "Anna", 'f'}, typo)) << "another member's number";
  EXPECT_TRUE(store.removeReading(kAnna, typo));
  EXPECT_FALSE(store.removeReading(kAnna, typo)) << "removed twice";
  // The log still shows it: saving or taking it in again does not bring it back.
  EXPECT_EQ(store.recordLog(kAnna, logOf({kJan15, kFeb01})), (Recorded{0, 0}));
  EXPECT_EQ(store.takeInMembers(
                test::wholeRecords({test::memberWith("Smith", "Anna", 'f', logOf({kJan15, kFeb01}))})),
            (Recorded{0, 0}));
  EXPECT_EQ(test::summary(store.readings(kAnna)), std::vector<std::string>{kFeb01Line});
  // The entry corrected in the log is a reading again.
  EXPECT_EQ(store.recordLog(kAnna, logOf({kJan15Fixed, kFeb01})), (Recorded{0, 1}));
  EXPECT_EQ(test::summary(store.readings(kAnna)), (std::vector<std::string>{kJan15FixedLine, kFeb01Line}));
}

}  // namespace
}  // namespace kov::history
