// A reading corrected on the History screen: the correction sticks against
// the log and the file it came from, taken in again in every way they can
// be, and what the log later changes for real is not lost either.
#include <gtest/gtest.h>

#include <functional>

#include "history/edit_merge.h"
#include "history/history_store.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::history {
namespace {

using test::logEntry;
using test::logOf;

const MemberIdentity kAnna{1, "Smith", "Anna", 'f'};

const LogEntry kJan15 = logEntry({" 1", "15", "2026", "45", "180", " 70", "120", " 80", "200", "150"});
const LogEntry kFeb01 = logEntry({" 2", " 1", "2026", "45", "179", " 68", "118", " 78"});
const LogEntry kFeb01Pulse69 = logEntry({" 2", " 1", "2026", "45", "179", " 69", "118", " 78"});
// Typed as month-day where the member meant day-month: 2 January for 1 February.
const LogEntry kDayFirst = logEntry({" 1", " 2", "2026", "45", "179", " 68", "118", " 78"});
const LogEntry kFeb30 = logEntry({" 2", "30", "2026", "45", "178"});

constexpr const char* kFeb01Line = "2026-02-01 45 179 68 118 78 _ _";
constexpr const char* kFeb01Pulse69Line = "2026-02-01 45 179 69 118 78 _ _";

// What a case does to the store after the first log was kept and its first
// reading corrected.
using Step = std::function<Recorded(HistoryStore&, const std::filesystem::path&)>;

Step saved(const LogTable& log) {
  return [log](HistoryStore& store, const std::filesystem::path&) { return store.recordLog(kAnna, log); };
}
// The menu starting again: a new store takes kov.db2 in whole.
Step takenInAfterARestart(const LogTable& log) {
  return [log](HistoryStore& store, const std::filesystem::path& file) {
    store = HistoryStore::open(file);
    return store.takeInMembers(test::wholeRecords({test::memberWith("Smith", "Anna", 'f', log)}));
  };
}

Reading withWeight(Reading reading, const char* weight) {
  reading.text[static_cast<std::size_t>(Sign::Weight)] = weight;
  return reading;
}

TEST(ReadingEdit, ACorrectionSticksAndWhatTheLogChangesLaterIsKeptToo) {
  struct Case {
    const char* what;
    LogTable first;
    std::function<Reading(Reading)> edit;  // of the first reading (oldest first)
    std::vector<Step> then;
    std::vector<std::string> readings;
    Recorded last;
  };
  const LogTable log = logOf({kJan15, kFeb01});
  const auto weight185 = [](Reading r) { return withWeight(r, "185"); };
  const Case cases[] = {
      {"the unchanged log saved again",
       log,
       weight185,
       {saved(log)},
       {"2026-01-15 45 185 70 120 80 200 150", kFeb01Line},
       {0, 0}},
      {"another entry of the log changed",
       log,
       weight185,
       {saved(logOf({kJan15, kFeb01Pulse69}))},
       {"2026-01-15 45 185 70 120 80 200 150", kFeb01Pulse69Line},
       {0, 1}},
      {"the menu started again and took kov.db2 in",
       log,
       weight185,
       {takenInAfterARestart(logOf({kJan15, kFeb01Pulse69}))},
       {"2026-01-15 45 185 70 120 80 200 150", kFeb01Pulse69Line},
       {0, 1}},
      {"a date typed month-day corrected",
       logOf({kDayFirst}),
       [](Reading r) {
         r.date = "2026-02-01";
         return r;
       },
       {saved(logOf({kDayFirst})), takenInAfterARestart(logOf({kDayFirst, kJan15}))},
       {"2026-01-15 45 180 70 120 80 200 150", kFeb01Line},
       {1, 0}},
      {"a date that is no calendar date given one",
       logOf({kFeb30}),
       [](Reading r) {
         r.date = "2026-02-28";
         return r;
       },
       {saved(logOf({kFeb30}))},
       {"2026-02-28 45 178 _ _ _ _ _"},
       {0, 0}},
      {"removed after it was corrected",
       log,
       weight185,
       {[](HistoryStore& store, const std::filesystem::path&) {
          store.removeReading(kAnna, store.readings(kAnna).at(0).id);
          return Recorded{};
        },
        saved(log), takenInAfterARestart(logOf({kJan15, kFeb01Pulse69}))},
       {kFeb01Pulse69Line},
       {0, 1}},
      {"the log then corrects another sign: both corrections stand",
       log,
       weight185,
       {saved(
           logOf({logEntry({" 1", "15", "2026", "45", "180", " 72", "120", " 80", "200", "150"}), kFeb01}))},
       {"2026-01-15 45 185 72 120 80 200 150", kFeb01Line},
       {0, 1}},
      {"the log then corrects the same sign the same way",
       log,
       weight185,
       {saved(
           logOf({logEntry({" 1", "15", "2026", "45", "185", " 70", "120", " 80", "200", "150"}), kFeb01}))},
       {"2026-01-15 45 185 70 120 80 200 150", kFeb01Line},
       {0, 1}},
      {"the log then changes the same sign another way: both are kept",
       log,
       weight185,
       {saved(
           logOf({logEntry({" 1", "15", "2026", "45", "190", " 70", "120", " 80", "200", "150"}), kFeb01}))},
       {"2026-01-15 45 185 70 120 80 200 150", "2026-01-15 45 190 70 120 80 200 150", kFeb01Line},
       {1, 0}},
      {"the log's entry then takes the corrected date and values",
       logOf({kDayFirst}),
       [](Reading r) {
         r.date = "2026-02-01";
         return r;
       },
       {saved(logOf({kFeb01})), saved(logOf({kFeb01}))},
       {kFeb01Line},
       {0, 0}},
  };
  for (const Case& c : cases) {
    headless::HeadlessMachine hm;
    const std::filesystem::path file = hm.file("h.sqlite");
    HistoryStore store = HistoryStore::open(file);
    store.recordLog(kAnna, c.first);
    const Reading first = store.readings(kAnna).at(0);
    ASSERT_TRUE(store.updateReading(kAnna, first.id, c.edit(first))) << c.what;
    Recorded last;
    for (const Step& step : c.then) last = step(store, file);
    EXPECT_EQ(test::summary(store.readings(kAnna)), c.readings) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
  }
}

TEST(ReadingEdit, TheTimeAndNoteTypedForAReadingOfTheLogStay) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  store.recordLog(kAnna, logOf({kJan15}));
  Reading reading = store.readings(kAnna).at(0);
  EXPECT_FALSE(reading.edited);
  reading.time = "07:30";
  reading.note = "nach dem Lauf – müde";
  ASSERT_TRUE(store.updateReading(kAnna, reading.id, reading));
  EXPECT_EQ(store.recordLog(kAnna, logOf({kJan15, kFeb01})), (Recorded{1, 0}));
  const Reading kept = store.readings(kAnna).at(0);
  EXPECT_TRUE(kept.edited);
  EXPECT_EQ(kept.time, "07:30");
  EXPECT_EQ(kept.note, "nach dem Lauf – müde");
  EXPECT_EQ(kept.entry, 1);
  EXPECT_FALSE(kept.imported());
}

TEST(ReadingEdit, OnlyTheMembersOwnKeptReadingIsCorrected) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  store.recordLog(kAnna, logOf({kJan15, kFeb01}));
  const std::vector<Reading> readings = store.readings(kAnna);
  const Reading changed = withWeight(readings[0], "185");
  EXPECT_FALSE(store.updateReading({2, "Smith", "Anna", 'f'}, changed.id, changed)) << "another member";
  EXPECT_FALSE(store.updateReading(kAnna, 999, changed)) << "no such reading";
  ASSERT_TRUE(store.removeReading(kAnna, readings[1].id));
  EXPECT_FALSE(store.updateReading(kAnna, readings[1].id, withWeight(readings[1], "170"))) << "removed";
  EXPECT_EQ(test::summary(store.readings(kAnna)),
            std::vector<std::string>{"2026-01-15 45 180 70 120 80 200 150"});
}

// Readings from a file, corrected, and the same file imported again.
TEST(ReadingEdit, ACorrectedImportedReadingIsTheFilesRowAndIsNotReplaced) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  Reading timed;
  timed.date = "2026-01-20";
  timed.calendarDate = true;
  timed.time = "07:34";
  timed.utcOffsetMinutes = 60;
  timed.text = {"", "", "66", "131", "85", "", ""};
  timed.sourceFormat = "withings-bp";
  timed.sourceFile = "bp.csv";
  Reading untimed = timed;
  untimed.time.clear();
  untimed.utcOffsetMinutes.reset();
  untimed.date = "2026-01-21";
  untimed.text = {"", "68.2", "", "", "", "", ""};
  untimed.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
  {
    ImportBatch batch = store.beginImport(kAnna);
    batch.add(timed);
    batch.add(untimed);
    batch.commit();
  }
  std::vector<Reading> kept = store.readings(kAnna);
  ASSERT_EQ(kept.size(), 2u);
  Reading fixedTime = kept[0];
  fixedTime.time = "08:34";  // the device's clock was an hour out
  fixedTime.text[static_cast<std::size_t>(Sign::Systolic)] = "121";
  // A weight it had not, typed in the unit the member reads it in.
  fixedTime.text[static_cast<std::size_t>(Sign::Weight)] = "70.5";
  fixedTime.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
  ASSERT_TRUE(store.updateReading(kAnna, fixedTime.id, fixedTime));
  ASSERT_TRUE(store.updateReading(kAnna, kept[1].id, withWeight(kept[1], "68.4")));
  {
    // Matched by what the file brought: no new reading, and --replace
    // leaves the member's correction.
    ImportBatch batch = store.beginImport(kAnna);
    for (const Reading* row : {&timed, &untimed}) {
      const std::optional<std::int64_t> known = batch.match(*row);
      ASSERT_TRUE(known) << row->date;
      EXPECT_FALSE(batch.replace(*known, *row)) << row->date;
    }
    batch.commit();
  }
  kept = store.readings(kAnna);
  EXPECT_EQ(test::summary(kept),
            (std::vector<std::string>{"2026-01-20 _ 70.5 66 121 85 _ _", "2026-01-21 _ 68.4 _ _ _ _ _"}));
  EXPECT_EQ(kept[0].unitOf(Sign::Weight), "kg");
  EXPECT_EQ(kept[0].time, "08:34");
  EXPECT_EQ(kept[0].utcOffsetMinutes, 60);
  EXPECT_EQ(kept[1].unitOf(Sign::Weight), "kg");
}

// A correction may change the unit a value is kept in (a value blanked
// keeps none; one typed into a blank box takes the member's), yet the
// file's row is still the corrected reading: its old values never come
// back as a reading of their own.
TEST(ReadingEdit, AnImportedValueBlankedOrRetypedInAnotherUnitStillMatchesItsRow) {
  struct Case {
    const char* name;
    const char* broughtWeight;
    const char* broughtUnit;
    std::vector<std::pair<const char*, const char*>> corrections;  // weight and its unit, in turn
    const char* kept;
  };
  const Case cases[] = {
      {"kg blanked", "68.2", "kg", {{"", ""}}, "2026-01-21 _ _ 61 _ _ _ _"},
      {"lb blanked", "150", "", {{"", ""}}, "2026-01-21 _ _ 61 _ _ _ _"},
      {"lb blanked, then typed in kg", "150", "", {{"", ""}, {"68", "kg"}}, "2026-01-21 _ 68 61 _ _ _ _"},
      {"kg blanked, then typed in lb", "68.2", "kg", {{"", ""}, {"150", ""}}, "2026-01-21 _ 150 61 _ _ _ _"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    headless::HeadlessMachine hm;
    HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
    Reading row;
    row.date = "2026-01-21";
    row.calendarDate = true;
    row.text = {"", c.broughtWeight, "61", "", "", "", ""};
    row.unit[static_cast<std::size_t>(Sign::Weight)] = c.broughtUnit;
    row.sourceFormat = "csv";
    row.sourceFile = "scale.csv";
    {
      ImportBatch batch = store.beginImport(kAnna);
      batch.add(row);
      batch.commit();
    }
    for (const auto& [weight, unit] : c.corrections) {
      Reading corrected = store.readings(kAnna).at(0);
      corrected.text[static_cast<std::size_t>(Sign::Weight)] = weight;
      corrected.unit[static_cast<std::size_t>(Sign::Weight)] = unit;
      ASSERT_TRUE(store.updateReading(kAnna, corrected.id, corrected));
    }
    {
      ImportBatch batch = store.beginImport(kAnna);
      const std::optional<std::int64_t> known = batch.match(row);
      EXPECT_TRUE(known);
      if (known) {
        EXPECT_FALSE(batch.replace(*known, row));
      }
      batch.commit();
    }
    EXPECT_EQ(test::summary(store.readings(kAnna)), std::vector<std::string>{c.kept});
  }
}

TEST(ReadingEdit, EachSideKeepsWhatOnlyItChanged) {
  const SignTexts brought{"45", "180", "70", "120", "80", "", ""};
  struct Case {
    const char* what;
    SignTexts edited, logNow;
    std::optional<SignTexts> merged;
  };
  const Case cases[] = {
      {"log unchanged",
       {"45", "185", "70", "120", "80", "", ""},
       brought,
       SignTexts{"45", "185", "70", "120", "80", "", ""}},
      {"log changed another sign",
       {"45", "185", "70", "120", "80", "", ""},
       {"45", "180", "70", "120", "80", "200", ""},
       SignTexts{"45", "185", "70", "120", "80", "200", ""}},
      {"both the same",
       {"45", "185", "70", "120", "80", "", ""},
       {"45", "185", "70", "120", "80", "", ""},
       SignTexts{"45", "185", "70", "120", "80", "", ""}},
      {"a blank filled by the log",
       brought,
       {"45", "180", "70", "120", "80", "", "150"},
       SignTexts{"45", "180", "70", "120", "80", "", "150"}},
      {"both changed one sign",
       {"45", "185", "70", "120", "80", "", ""},
       {"45", "190", "70", "120", "80", "", ""},
       std::nullopt},
      {"the member blanked what the log changed",
       {"45", "", "70", "120", "80", "", ""},
       {"45", "181", "70", "120", "80", "", ""},
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(mergedEdit(brought, c.edited, c.logNow), c.merged) << c.what;
}

}  // namespace
}  // namespace kov::history
