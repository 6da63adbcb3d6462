// Key I of the History screen, as a new user would use it: a Withings
// bp.csv and an Apple Health export.xml brought in from the data folder
// through the real importer, seen in the table, and a second import of the
// same file adding nothing; Esc on the preview leaves the history as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "history/history_store.h"
#include "menu/history_detail.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;

constexpr int kFirstLine = 5;

void bringFixture(HeadlessMachine& hm, const char* fixture, const char* as) {
  fs::copy_file(fs::path(KOV_IMPORT_FIXTURES) / fixture, hm.file(as));
}

// Member 1 chosen, the History screen open; then `keys`.
void onHistoryScreen(HeadlessMachine& hm, const std::vector<std::string>& keys) {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  test::pressKeys(hm, {"m", keys::Enter, "h"});
  test::pressKeys(hm, keys);
  test::runMenuOn(hm);
}

std::size_t keptReadings(HeadlessMachine& hm) {
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  return store.readings(history::identityOf(1, test::makeRecord({}))).size();
}

TEST(HistoryImportKey, ABpCsvComesInAndShowsInTheTable) {
  HeadlessMachine hm;
  bringFixture(hm, "withings-bp.csv", "bp.csv");
  onHistoryScreen(hm, {"i", keys::Enter});
  EXPECT_NE(hm.snapshot().find("Format:  Withings Health Mate blood pressure (bp.csv)"), std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(5).find("Columns: Date - date and time, Heart rate - pulse, Systolic - systolic,"),
            std::string::npos)
      << hm.snapshot();
  // The wrapped line goes on under the first column.
  EXPECT_EQ(hm.row(6).find("Diastolic - diastolic, Comments - note "), hm.row(5).find("Date - "))
      << hm.snapshot();
  EXPECT_NE(hm.snapshot().find("3 new   0 already there   0 rejected"), std::string::npos);
  EXPECT_EQ(keptReadings(hm), 0u);  // a preview writes nothing

  HeadlessMachine done;
  bringFixture(done, "withings-bp.csv", "bp.csv");
  onHistoryScreen(done, {"i", keys::Enter, keys::Enter});
  EXPECT_NE(test::noticeRow(done).find("3 readings imported, 0 already there, 0 rows rejected"),
            std::string::npos)
      << done.snapshot();
  EXPECT_NE(done.row(kFirstLine).find("*2025-10-02 07:34               64   121/79"), std::string::npos)
      << done.snapshot();
  EXPECT_NE(done.row(kHistoryDetailRow).find("* From bp.csv (withings-bp)   07:34:49   Note: after the walk"),
            std::string::npos);
  EXPECT_EQ(keptReadings(done), 3u);
}

TEST(HistoryImportKey, TheSameFileTwiceAddsNothingTheSecondTime) {
  HeadlessMachine hm;
  bringFixture(hm, "withings-bp.csv", "bp.csv");
  onHistoryScreen(hm, {"i", keys::Enter, keys::Enter, "i", keys::Enter, keys::Enter});
  EXPECT_NE(test::noticeRow(hm).find("0 readings imported, 3 already there, 0 rows rejected"),
            std::string::npos)
      << hm.snapshot();
  EXPECT_EQ(keptReadings(hm), 3u);
}

TEST(HistoryImportKey, AnAppleExportComesInWithItsRejectedRowsTold) {
  HeadlessMachine hm;
  bringFixture(hm, "apple-export.xml", "export.xml");
  onHistoryScreen(hm, {"i", keys::Enter});
  EXPECT_NE(hm.snapshot().find("Format:  Apple Health (export.xml)"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.snapshot().find("6 new   0 already there   3 rejected"), std::string::npos);
  EXPECT_NE(hm.snapshot().find("line 19: body mass in 'st', not kg or lb"), std::string::npos);
  EXPECT_NE(hm.row(5).find("Records: BloodPressureSystolic - systolic,"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(7).find("BodyMass - weight, startDate - date, time and UTC offset"), std::string::npos);
  // A long reason goes on under itself, whole.
  EXPECT_NE(hm.row(18).find("line 20: heart rate dated '2020-11-04 7:00 +1100', not like"),
            std::string::npos);
  EXPECT_EQ(hm.row(19).find("2020-10-30 14:18:21 +1100"), hm.row(18).find("heart rate"));

  HeadlessMachine done;
  bringFixture(done, "apple-export.xml", "export.xml");
  onHistoryScreen(done, {"i", keys::Enter, keys::Enter});
  EXPECT_NE(test::noticeRow(done).find("6 readings imported, 0 already there, 3 rows rejected"),
            std::string::npos)
      << done.snapshot();
  EXPECT_NE(done.row(kFirstLine).find("*2020-11-06 21:30                    124/81"), std::string::npos)
      << done.snapshot();
  EXPECT_EQ(keptReadings(done), 6u);
}

TEST(HistoryImportKey, EscOnThePreviewLeavesEverythingAsItWas) {
  HeadlessMachine hm;
  bringFixture(hm, "withings-bp.csv", "bp.csv");
  onHistoryScreen(hm, {"i", keys::Enter, keys::Esc});
  EXPECT_NE(hm.row(kFirstLine).find("No readings yet"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(test::noticeRow(hm).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(keptReadings(hm), 0u);
}

TEST(HistoryImportKey, ThePreviewShowsOnlyReadingsThatWillBeStored) {
  HeadlessMachine hm;
  std::ofstream(hm.file("bp.csv")) << "Date,\"Heart rate\",Systolic,Diastolic,Comments\n"
                                      "\"2025-10-02 07:34:49\",64,abc,79,\n"
                                      "\"2025-10-01 07:30:00\",66,118,77,\n";
  onHistoryScreen(hm, {"i", keys::Enter});
  EXPECT_NE(hm.row(10).find("*2025-10-01 07:30"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(hm.snapshot().find("2025-10-02"), std::string::npos);
  EXPECT_NE(hm.snapshot().find("1 new   0 already there   1 rejected"), std::string::npos);
  EXPECT_NE(hm.snapshot().find("line 2: systolic 'abc' is not a number"), std::string::npos);

  // A reading kept already is counted, not shown as one to be stored.
  HeadlessMachine again;
  bringFixture(again, "withings-bp.csv", "bp.csv");
  bringFixture(again, "withings-bp.csv", "more.csv");
  std::ofstream(again.file("more.csv"), std::ios::app) << "\"2025-10-03 07:00:00\",61,117,76,\n";
  onHistoryScreen(again, {"i", keys::Enter, keys::Enter, "i", keys::Down, keys::Enter});
  EXPECT_NE(again.snapshot().find("1 new   3 already there   0 rejected"), std::string::npos)
      << again.snapshot();
  EXPECT_NE(again.row(10).find("*2025-10-03 07:00"), std::string::npos) << again.snapshot();
  EXPECT_EQ(again.row(11).find("2025-10"), std::string::npos);
}

TEST(HistoryImportKey, ATypedNameIsFoundInTheDataFolder) {
  HeadlessMachine hm;
  bringFixture(hm, "apple-export.xml", "a.xml");
  fs::create_directory(hm.file("in"));
  bringFixture(hm, "withings-bp.csv", "in/bp.csv");
  onHistoryScreen(hm, {"i", "in/bp.csv", keys::Enter, keys::Enter});
  EXPECT_NE(test::noticeRow(hm).find("3 readings imported"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(keptReadings(hm), 3u);
}

TEST(HistoryImportKey, AFileOfNoKnownFormatIsSaidAndNothingIsWritten) {
  HeadlessMachine hm;
  std::ofstream(hm.file("route.xml")) << "<?xml version=\"1.0\"?>\n<gpx><trk/></gpx>\n";
  onHistoryScreen(hm, {"i", keys::Enter});
  EXPECT_NE(test::noticeRow(hm).find("route.xml is in no format the suite can import"), std::string::npos)
      << hm.snapshot();
  EXPECT_EQ(keptReadings(hm), 0u);
}

}  // namespace
}  // namespace kov
