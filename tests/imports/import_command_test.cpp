// vorn --import as the menu's command runs it: a data folder with kov.db2,
// the summary and the exit status, and the round trip through the CSV
// export into another folder.
#include "imports/import_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "history/history_store.h"
#include "platform/headless/headless_machine.h"
#include "reports/csv_export.h"
#include "tests/history/history_test_support.h"

namespace kov::imports {
namespace {

namespace fs = std::filesystem;

class ImportCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    writeMembers(hm.dir(), test::logOf({test::logEntry({" 9", "30", "2025", "45", "150"})}));
  }

  static void writeMembers(const fs::path& folder, const LogTable& log) {
    std::ofstream(folder / "kov.db2", std::ios::binary) << test::wholeRecords(
        {test::memberWith("Smith", "Anna", 'f', log), test::memberWith("Jones", "Ben", 'm')});
  }

  int run(const fs::path& folder, ImportCommand command) {
    out.str("");
    err.str("");
    return runImport(folder, command, out, err, false);
  }
  std::string exported(const fs::path& folder, int member, const history::DisplayUnits& units = {}) {
    std::ostringstream csv, problems;
    EXPECT_EQ(reports::exportCsv(folder, member, std::nullopt, csv, problems, {}, units), 0)
        << problems.str();
    return csv.str();
  }
  fs::path fixture(const std::string& name) { return fs::path(KOV_IMPORT_FIXTURES) / name; }

  headless::HeadlessMachine hm;
  std::ostringstream out, err;
};

TEST_F(ImportCommandTest, SaysWhatWasRecognisedAndCountedAndASecondRunAddsNothing) {
  const ImportCommand command{fixture("withings-bp.csv"), 1};
  EXPECT_EQ(run(hm.dir(), command), 0) << err.str();
  EXPECT_EQ(out.str(), fixture("withings-bp.csv").string() +
                           ": Withings Health Mate blood pressure (bp.csv)\n"
                           "3 readings new, 0 already there (skipped), 0 rows rejected\n");
  EXPECT_EQ(run(hm.dir(), command), 0);
  EXPECT_NE(out.str().find("0 readings new, 3 already there (skipped), 0 rows rejected\n"),
            std::string::npos);
  // The log's reading was taken in first and kept; the others are member 1's.
  EXPECT_EQ(exported(hm.dir(), 1), std::string(reports::csvHeader()) +
                                       "\r\n2025-09-30,45,150,,,,,,,\r\n"
                                       "2025-10-01,,,66,118,77,,,07:30:00,\r\n"
                                       "2025-10-01,,,71,,,,,20:10:05,\r\n"
                                       "2025-10-02,,,64,121,79,,,07:34:49,after the walk\r\n");
  EXPECT_EQ(exported(hm.dir(), 2), std::string(reports::csvHeader()) + "\r\n");
}

TEST_F(ImportCommandTest, RejectedRowsAreToldByLineAndEndWithOne) {
  const fs::path file = hm.file("bad.csv");
  std::ofstream(file) << "date,systolic,diastolic\n2025-01-01,120,80\n2025-01-02,abc,80\n,120,80\n";
  ImportCommand command{file, 1};
  command.dryRun = true;
  EXPECT_EQ(run(hm.dir(), command), 1);
  EXPECT_EQ(out.str(), file.string() +
                           ": a CSV file with a header naming its columns\n"
                           "1 reading would be new, 0 already there (skipped), 2 rows rejected\n"
                           "line 3: systolic 'abc' is not a number\n"
                           "line 4: no date\n"
                           "Dry run: nothing was written.\n");
  EXPECT_EQ(exported(hm.dir(), 1), std::string(reports::csvHeader()) + "\r\n2025-09-30,45,150,,,,,,,\r\n");
}

TEST_F(ImportCommandTest, WhatCannotBeImportedAtAllEndsWithTwoAndSaysWhy) {
  const fs::path xml = hm.file("notes.txt");
  std::ofstream(xml) << "<notes/>\n";
  const struct {
    ImportCommand command;
    std::string message;
  } cases[] = {
      {{hm.file("none.csv"), 1},
       "vorn: " + hm.file("none.csv").string() +
           " cannot be read: it is not there or not readable; nothing was imported\n"},
      {{xml, 1}, "vorn: " + xml.string() + " is in no format the suite can import; nothing was imported\n"},
      {{fixture("withings-bp.csv"), 1, "nothing"},
       "vorn: there is no format called 'nothing' (see vorn --help); nothing was imported\n"},
      {{fixture("withings-bp.csv"), 3}, "vorn: there is no member 3 (kov.db2 holds 2 members)\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(hm.dir(), c.command), 2);
    EXPECT_EQ(err.str(), c.message);
  }
}

TEST_F(ImportCommandTest, AnExportImportedIntoAnotherFolderExportsTheSameBytes) {
  // Every kind of reading: the log's, and imported ones with times, units and notes.
  for (const char* file : {"withings-bp.csv", "withings-weight.csv", "omron-report.csv", "fitness-suite.csv"})
    ASSERT_EQ(run(hm.dir(), {fixture(file), 1}), 0) << file << err.str();
  // Offsets from UTC, pounds beside kilograms; and notes a spreadsheet could trip on.
  ASSERT_EQ(run(hm.dir(), {fixture("apple-export.xml"), 1}), 1) << err.str();
  const fs::path awkward = hm.file("awkward.csv");
  std::ofstream(awkward, std::ios::binary)
      << "date,time,pulse,note\n2025-02-01,08:00,61,\"said \"\"hi\"\", then left\"\n"
         "2025-02-02,08:00,62,=1+1\n2025-02-03,08:00,63,\"two\nlines\"\n2025-02-04,08:00,64,Grüße \n"
         "2025-02-05,08:00,65,'-) slept well\n2025-02-06,08:00,66,''-x\n";
  ASSERT_EQ(run(hm.dir(), {awkward, 1}), 0) << out.str() << err.str();
  const std::string first = exported(hm.dir(), 1);
  const fs::path csv = hm.file("export.csv");
  std::ofstream(csv, std::ios::binary) << first;

  const fs::path other = hm.file("other");
  fs::create_directory(other);
  writeMembers(other, {});
  ASSERT_EQ(run(other, {csv, 2}), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("the fitness suite's own CSV export"), std::string::npos);
  EXPECT_EQ(exported(other, 2), first);
  EXPECT_EQ(run(other, {csv, 2}), 0);
  EXPECT_NE(out.str().find("0 readings new"), std::string::npos);
}

// In metric units the export names its columns for them, and the suite's
// own import takes each back in the unit it names: the kilograms as they
// were kept, the log's pounds as the kilograms they were written as.
TEST_F(ImportCommandTest, AMetricExportComesBackInItsUnitsAndExportsTheSameBytes) {
  const auto metric = history::DisplayUnits::of(history::UnitSystem::Metric);
  for (const char* file : {"withings-weight.csv", "fitness-suite.csv"})
    ASSERT_EQ(run(hm.dir(), {fixture(file), 1}), 0) << file << err.str();
  const std::string first = exported(hm.dir(), 1, metric);
  ASSERT_EQ(first.substr(0, first.find('\r')),
            "date,age,weight_kg,pulse,systolic,diastolic,cholesterol_mmol_l,triglyceride_mmol_l,time,note");
  // The log's 150 lb, to one decimal of a kilogram.
  EXPECT_NE(first.find("2025-09-30,45,68,"), std::string::npos) << first;
  const fs::path csv = hm.file("metric.csv");
  std::ofstream(csv, std::ios::binary) << first;

  const fs::path other = hm.file("other");
  fs::create_directory(other);
  writeMembers(other, {});
  ASSERT_EQ(run(other, {csv, 2}), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("the fitness suite's own CSV export"), std::string::npos) << out.str();
  EXPECT_EQ(exported(other, 2, metric), first);
  // Kept in the units the columns named.
  const auto store = history::HistoryStore::open(other / std::string(history::kHistoryFileName));
  const auto readings =
      store.readings(history::identityOf(2, MemberFile(other / "kov.db2", "kov.db2").read(2)));
  ASSERT_FALSE(readings.empty());
  for (const history::Reading& reading : readings) {
    if (!reading.typed(history::Sign::Weight).empty()) {
      EXPECT_EQ(reading.unitOf(history::Sign::Weight), "kg");
    }
  }
  EXPECT_EQ(run(other, {csv, 2}), 0);
  EXPECT_NE(out.str().find("0 readings new"), std::string::npos);
}

// The log's values at the low ends of their ranges, written to a tenth of a
// kilogram or mmol/L, lie a little outside them; they still come back.
TEST_F(ImportCommandTest, AMetricExportOfValuesAtTheLimitsComesBack) {
  // The log's fields hold three digits: its lowest values are the ones.
  writeMembers(hm.dir(),
               test::logOf({test::logEntry({" 9", "28", "2025", "45", "40", "", "", "", "50", "10"})}));
  const auto metric = history::DisplayUnits::of(history::UnitSystem::Metric);
  const std::string first = exported(hm.dir(), 1, metric);
  EXPECT_NE(first.find("2025-09-28,45,18.1,,,,1.3,0.1,,"), std::string::npos) << first;
  const fs::path csv = hm.file("metric.csv");
  std::ofstream(csv, std::ios::binary) << first;
  const fs::path other = hm.file("other");
  fs::create_directory(other);
  writeMembers(other, {});
  EXPECT_EQ(run(other, {csv, 2}), 0) << out.str() << err.str();
  EXPECT_EQ(exported(other, 2, metric), first);
}

// An export taken back into the folder it came from is all there: a
// value written in another unit than it was kept in, rounded as the
// export rounds it, is the kept reading, not a new one.
TEST_F(ImportCommandTest, AnExportTakenBackIntoItsOwnFolderAddsNothing) {
  const fs::path grams = hm.file("kg.csv");
  std::ofstream(grams, std::ios::binary) << "date,Weight (kg),Cholesterol (mmol/L)\n"
                                            "2025-10-01,68.2,5.3\n2025-10-02,72.35,4.81\n";
  ASSERT_EQ(run(hm.dir(), {grams, 1}), 0) << err.str();
  for (const history::UnitSystem system : {history::UnitSystem::Metric, history::UnitSystem::Us}) {
    const std::string before = exported(hm.dir(), 1, history::DisplayUnits::of(system));
    const fs::path csv = hm.file("back.csv");
    std::ofstream(csv, std::ios::binary) << before;
    EXPECT_EQ(run(hm.dir(), {csv, 1}), 0) << err.str();
    EXPECT_NE(out.str().find("0 readings new, 3 already there"), std::string::npos) << before << out.str();
    EXPECT_EQ(exported(hm.dir(), 1, history::DisplayUnits::of(system)), before);
  }
}

// A clock that the test moves on.
struct TestClock {
  std::chrono::steady_clock::time_point now{};
  ProgressLine::Clock clock() {
    return [this] { return now; };
  }
};

TEST(ImportProgress, ShownOnATerminalOnceASecondHasGoneAndWipedAtTheEnd) {
  TestClock time;
  std::ostringstream err;
  {
    ProgressLine line(err, true, time.clock());
    line.tell(4096);
    EXPECT_EQ(err.str(), "");  // under a second: nothing
    time.now += std::chrono::milliseconds(1500);
    line.tell(8192);
    EXPECT_EQ(err.str(), "\rvorn: 8192 rows read...");
  }
  EXPECT_EQ(err.str(), "\rvorn: 8192 rows read...\r\033[K");

  std::ostringstream notATerminal;
  {
    ProgressLine line(notATerminal, false, time.clock());
    time.now += std::chrono::seconds(5);
    line.tell(4096);
  }
  EXPECT_EQ(notATerminal.str(), "");
}

}  // namespace
}  // namespace kov::imports
