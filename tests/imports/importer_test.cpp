// The importer on a real history file: what is new, known and refused, a
// second import of the same file, --replace, a dry run, and a file that
// fails or a kill half way through.
#include "imports/importer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "history/units.h"
#include "imports/format.h"
#include "imports/import_error.h"
#include "imports/open_rows.h"
#include "platform/headless/headless_machine.h"

namespace kov::imports {
namespace {

namespace fs = std::filesystem;
using history::HistoryStore;
using history::Sign;

const history::MemberIdentity kAnna{1, "Smith", "Anna", 'f'};

// 2026-06-01 12:00 UTC: "now" for every import here.
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1780315200));

ImportSummary importText(HistoryStore& store, const std::string& bytes, ImportOptions options = {}) {
  std::istringstream in(bytes);
  const Format* format = recognise(bytes);
  std::unique_ptr<RowSource> rows = openRows(*format, in, {});
  options.formatName = format->name;
  options.fileName = "readings.csv";
  options.now = kNow;
  return importRows(store, kAnna, *rows, options);
}

std::vector<std::string> kept(const HistoryStore& store) {
  std::vector<std::string> lines;
  for (const history::Reading& r : store.readings(kAnna)) {
    std::string line = r.date + " " + r.time;
    for (std::size_t s = 0; s < history::kSignCount; ++s) line += " " + r.text[s] + r.unit[s];
    lines.push_back(line + " " + r.note + " " + r.sourceFormat);
  }
  return lines;
}

const std::string kReadings =
    "date,time,systolic,diastolic,pulse,weight (kg),note\n"
    "2026-05-01,07:00,120,80,60,70.5,morning\n"
    "2026-05-01,19:30,130,85,66,,evening\n"
    "2026-05-02,,118,79,,,no time\n";

TEST(Importer, StoresEachReadingOnceAndASecondImportAddsNothing) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const ImportSummary first = importText(store, kReadings);
  EXPECT_EQ(first.added, 3);
  EXPECT_EQ(first.known, 0);
  EXPECT_TRUE(first.rejected.empty());
  EXPECT_TRUE(first.stored);
  // Two readings of one day at two times stay two; the value keeps its unit.
  EXPECT_EQ(kept(store), (std::vector<std::string>{"2026-05-01 07:00  70.5kg 60 120 80   morning csv",
                                                   "2026-05-01 19:30   66 130 85   evening csv",
                                                   "2026-05-02     118 79   no time csv"}));
  ASSERT_EQ(store.readings(kAnna).size(), 3u);
  EXPECT_EQ(store.readings(kAnna)[0].time, "07:00");
  EXPECT_EQ(store.readings(kAnna)[0].unitOf(Sign::Weight), "kg");
  // Shown in pounds, as the sign's own, with its places: 70.5 kg is 155.426 lb.
  EXPECT_EQ(history::shownText(store.readings(kAnna)[0], Sign::Weight, {}), "155");
  EXPECT_NEAR(*store.readings(kAnna)[0].value(Sign::Weight), 70.5 / 0.45359237, 1e-9);
  EXPECT_EQ(store.readings(kAnna)[2].time, "");
  EXPECT_EQ(store.readings(kAnna)[1].sourceFile, "readings.csv");

  const ImportSummary second = importText(store, kReadings);
  EXPECT_EQ(second.added, 0);
  EXPECT_EQ(second.known, 3);
  EXPECT_EQ(store.readings(kAnna).size(), 3u);
}

TEST(Importer, ARowThatStandsTwiceInAFileIsOneReading) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const ImportSummary summary = importText(store,
                                           "date,time,systolic,diastolic,weight\n"
                                           "2026-05-01,07:00,120,80,\n"
                                           "2026-05-01,07:00,120,80,\n"  // the same moment
                                           "2026-05-01,07:01,120,80,\n"  // another
                                           "2026-05-02,,,,154.32358\n"   // no time: by its values
                                           "2026-05-02,,,,154.32358\n"
                                           "2026-05-02,,,,154.3236\n");  // another value
  EXPECT_EQ(summary.added, 4);
  EXPECT_EQ(summary.known, 2);
  EXPECT_EQ(store.readings(kAnna).size(), 4u);
  EXPECT_EQ(importText(store, "date,time,systolic,diastolic\n2026-05-01,07:00,120,80\n").known, 1);
}

// Enough moments that the batch's tables of them grow several times: the
// odd days first, then the even ones (out of order), then all again in the
// other order.
TEST(Importer, EveryMomentOfALongFileIsKnownWhenItComesAgain) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  std::vector<std::string> rows;
  for (const int first : {1, 2})
    for (int day = first; day <= 28; day += 2)
      for (int hour = 0; hour < 23; ++hour) {
        char row[64];
        std::snprintf(row, sizeof row, "2026-02-%02d,%02d:%s,120,80\n", day, hour, hour % 2 ? "15" : "15:00");
        rows.push_back(row);
      }
  std::string file = "date,time,systolic,diastolic\n";
  for (const std::string& row : rows) file += row;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) file += *row;
  const ImportSummary summary = importText(store, file);
  EXPECT_EQ(summary.added, 28 * 23);
  EXPECT_EQ(summary.known, 28 * 23);
  const std::vector<history::Reading> readings = store.readings(kAnna);
  ASSERT_EQ(readings.size(), 28u * 23u);
  // Stored many to a statement, each reading keeps its own values.
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, readings.size() - 1}) {
    const history::Reading& r = readings[n];
    const int hour = std::stoi(r.time.substr(0, 2));
    EXPECT_EQ(r.time, (hour < 10 ? "0" : "") + std::to_string(hour) + (hour % 2 ? ":15" : ":15:00"));
    EXPECT_EQ(r.typed(Sign::Systolic), "120");
    EXPECT_EQ(r.sourceFile, "readings.csv");
  }
  EXPECT_EQ(readings.back().date, "2026-02-28");
  EXPECT_EQ(readings.back().time, "22:15:00");

  // A moment that comes twice with --replace: the later values are kept,
  // though the first was added by the same import.
  ImportOptions replace;
  replace.replace = true;
  const ImportSummary again = importText(
      store, "date,time,systolic,diastolic\n2026-03-01,07:00,120,80\n2026-03-01,07:00,130,85\n", replace);
  EXPECT_EQ(again.added, 1);
  EXPECT_EQ(again.replaced, 1);
  EXPECT_EQ(store.readings(kAnna).back().typed(Sign::Systolic), "130");
  EXPECT_EQ(store.readings(kAnna).size(), 28u * 23u + 1u);
}

TEST(Importer, ReplaceTakesTheFilesValuesAndADryRunStoresNothing) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  importText(store, kReadings);
  const std::string changed =
      "date,time,systolic,diastolic\n2026-05-01,07:00,125,82\n2026-05-03,08:00,121,81\n";

  ImportOptions dry;
  dry.dryRun = true;
  dry.replace = true;
  dry.previewCount = 1;
  const ImportSummary preview = importText(store, changed, dry);
  EXPECT_EQ(preview.added, 1);
  EXPECT_EQ(preview.replaced, 1);
  EXPECT_FALSE(preview.stored);
  // The preview shows the first reading as it would be kept.
  ASSERT_EQ(preview.preview.size(), 1u);
  EXPECT_EQ(preview.preview[0].time, "07:00");
  EXPECT_EQ(preview.preview[0].typed(Sign::Systolic), "125");
  EXPECT_EQ(preview.preview[0].sourceFormat, "csv");
  EXPECT_EQ(store.readings(kAnna).size(), 3u);
  EXPECT_EQ(store.readings(kAnna)[0].typed(Sign::Systolic), "120");

  // Without --replace a match keeps its values.
  EXPECT_EQ(importText(store, changed).known, 1);
  EXPECT_EQ(store.readings(kAnna)[0].typed(Sign::Systolic), "120");
  ImportOptions replace;
  replace.replace = true;
  const ImportSummary replaced = importText(store, changed, replace);
  EXPECT_EQ(replaced.replaced, 2);  // 2026-05-03 came in with the import before
  EXPECT_EQ(replaced.added, 0);
  EXPECT_EQ(store.readings(kAnna)[0].typed(Sign::Systolic), "125");
  EXPECT_EQ(store.readings(kAnna)[0].typed(Sign::Pulse), "");
  EXPECT_EQ(store.readings(kAnna).size(), 4u);
}

// A reading corrected on the History screen, then its file imported again,
// with and without --replace: the file's old values never come back.
TEST(Importer, AReadingCorrectedSinceIsAlreadyThereAndKeepsItsCorrection) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  importText(store, kReadings);
  std::vector<history::Reading> readings = store.readings(kAnna);
  ASSERT_EQ(readings.size(), 3u);
  history::Reading morning = readings[0];  // 2026-05-01 07:00, its time a slip for 07:10
  morning.time = "07:10";
  morning.text[static_cast<std::size_t>(Sign::Systolic)] = "122";
  ASSERT_TRUE(store.updateReading(kAnna, morning.id, morning));
  history::Reading untimed = readings[2];  // 2026-05-02, matched by its values
  untimed.text[static_cast<std::size_t>(Sign::Diastolic)] = "78";
  ASSERT_TRUE(store.updateReading(kAnna, untimed.id, untimed));
  const std::vector<std::string> corrected = kept(store);

  const ImportSummary again = importText(store, kReadings);
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.known, 3);
  ImportOptions replace;
  replace.replace = true;
  const ImportSummary replaced = importText(store, kReadings, replace);
  EXPECT_EQ(replaced.added, 0);
  EXPECT_EQ(replaced.replaced, 1) << "only the evening reading, never corrected";
  EXPECT_EQ(kept(store), corrected);
}

TEST(Importer, TellsEachRefusedRowByItsLine) {
  headless::HeadlessMachine hm;
  HistoryStore store = HistoryStore::open(hm.file("h.sqlite"));
  const std::string bytes =
      "date,time,systolic,diastolic,weight (kg),cholesterol\n"
      "2026-05-01,07:00,abc,80,,\n"
      "2026-05-01,08:00,120,260,,\n"
      ",09:00,120,80,,\n"
      "2026-06-02,10:00,120,80,,\n"
      "2026-06-03,10:00,120,80,,\n"
      "2026-05-01,11:00,,,500,\n"
      "2026-05-01,12:00,120,80,70,5 mmol/L\n"
      "2026-05-01,13:00,120,80,,5 kPa\n";
  const ImportSummary summary = importText(store, bytes);
  EXPECT_EQ(summary.added, 2);  // tomorrow's and the one with cholesterol in mmol/L
  EXPECT_EQ(summary.rejected,
            (std::vector<RejectedRow>{{2, "systolic 'abc' is not a number"},
                                      {3, "diastolic 260 is outside 20-200 mmHg"},
                                      {4, "no date"},
                                      {6, "the date 2026-06-03 is more than a day in the future"},
                                      {7, "weight 500 kg is outside 18.1437-453.592 kg"},
                                      {9, "cholesterol unit 'kPa' is not one the history keeps"}}));
}

// Rows that stop with a failure after the first ones, or kill the process.
class FailingRows : public RowSource {
 public:
  explicit FailingRows(bool kill) : kill_(kill) {}
  std::optional<ReadRow> next() override {
    if (++line_ > 500) {
      if (kill_) ::kill(::getpid(), SIGKILL);
      throw ImportError("the file could not be read on after line 500");
    }
    ImportedReading reading;
    reading.line = line_;
    reading.date = "2026-01-01";
    reading.time = std::to_string(10 + line_ / 60) + ":" + std::to_string(10 + line_ % 50);
    reading.value(Sign::Pulse) = ReadValue{"60", ""};
    return reading;
  }

 private:
  bool kill_;
  int line_ = 0;
};

const ImportOptions kFromAFile{.formatName = "csv", .fileName = "big.csv"};

TEST(Importer, AFileThatFailsOrAKillHalfWayLeavesTheHistoryAsItWas) {
  headless::HeadlessMachine hm;
  const fs::path file = hm.file("h.sqlite");
  {
    HistoryStore store = HistoryStore::open(file);
    importText(store, kReadings);
    FailingRows rows(false);
    EXPECT_THROW(importRows(store, kAnna, rows, kFromAFile), ImportError);
    EXPECT_EQ(store.readings(kAnna).size(), 3u);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HistoryStore store = HistoryStore::open(file);
    FailingRows rows(true);
    importRows(store, kAnna, rows, kFromAFile);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  HistoryStore store = HistoryStore::open(file);
  EXPECT_FALSE(store.movedAside());
  EXPECT_EQ(store.readings(kAnna).size(), 3u);
}

}  // namespace
}  // namespace kov::imports
