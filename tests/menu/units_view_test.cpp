// The member's units on the headless machine: chosen on the Settings
// screen and kept in kov-suite.cnf, defaulting to the locale's, and shown
// by the History table, its heading, the trends and the E export.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "history/history_store.h"
#include "menu/demo_folder.h"
#include "tests/menu/menu_run.h"
#ifdef KOV_TEST_HAS_PDF_MAKER
#include "tests/reports/pdf_reading.h"
#endif

namespace kov {
namespace {

using headless::HeadlessMachine;
using history::Reading;
using history::Sign;

constexpr int kFirstUnitRow = 16;
constexpr int kFirstLine = 5;

void oneMember(HeadlessMachine& hm) {
  test::writeMembers(hm, {test::makeRecord({})});
  test::writeSettingsFile(hm, "1", "1");
}

TEST(UnitsView, TheSettingsScreenChangesEachUnitAndStoresItAtOnce) {
  const struct {
    const char* what;
    bool metricLocale;
    std::vector<std::string> keys;
    std::string file;    // kov-suite.cnf afterwards; empty: none written
    std::string notice;  // of the last change
  } cases[] = {
      {"weight to kg",
       false,
       {keys::Down, keys::Down, keys::Right},
       "weight=kg\ncholesterol=mg/dL\ntriglyceride=mg/dL\n",
       "Saved: weight in kg"},
      {"and back with Left",
       false,
       {keys::Down, keys::Down, keys::Right, keys::Left},
       "weight=lb\ncholesterol=mg/dL\ntriglyceride=mg/dL\n",
       "Saved: weight in lb"},
      {"triglyceride from below the colours",
       false,
       {keys::Up, keys::Enter},
       "weight=lb\ncholesterol=mg/dL\ntriglyceride=mmol/L\n",
       "Saved: triglyceride in mmol/L"},
      {"a metric locale's cholesterol to mg/dL",
       true,
       {keys::Down, keys::Down, keys::Down, " "},
       "weight=kg\ncholesterol=mg/dL\ntriglyceride=mmol/L\n",
       "Saved: cholesterol in mg/dL"},
      {"looking writes nothing", true, {keys::Down, keys::Down}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    hm.machine().metricLocale = c.metricLocale;
    oneMember(hm);
    hm.keyboard.press("s");
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    const bool written = std::filesystem::exists(hm.file("kov-suite.cnf"));
    EXPECT_EQ(written ? hm.readFile("kov-suite.cnf") : "", c.file);
    if (!c.notice.empty()) {
      EXPECT_NE(test::noticeRow(hm).find(c.notice), std::string::npos) << hm.snapshot();
    }
  }
}

TEST(UnitsView, TheUnitRowsShowTheLocalesUnitsUntilOthersAreChosen) {
  HeadlessMachine us;
  oneMember(us);
  us.keyboard.press("s");
  test::runMenuOn(us);
  EXPECT_NE(us.row(kFirstUnitRow).find("Weight           lb"), std::string::npos) << us.snapshot();
  EXPECT_NE(us.row(kFirstUnitRow + 1).find("Cholesterol      mg/dL"), std::string::npos);
  EXPECT_NE(us.row(kFirstUnitRow + 2).find("Triglyceride     mg/dL"), std::string::npos);

  HeadlessMachine metric;
  metric.machine().metricLocale = true;
  oneMember(metric);
  metric.writeFile("kov-suite.cnf", "cholesterol=mg/dL\n");
  metric.keyboard.press("s");
  test::runMenuOn(metric);
  EXPECT_NE(metric.row(kFirstUnitRow).find("Weight           kg"), std::string::npos) << metric.snapshot();
  EXPECT_NE(metric.row(kFirstUnitRow + 1).find("Cholesterol      mg/dL"), std::string::npos);
  EXPECT_NE(metric.row(kFirstUnitRow + 2).find("Triglyceride     mmol/L"), std::string::npos);
}

TEST(UnitsView, AGarbledFileIsSaidAtTheStartAndLeftUntilAUnitIsChanged) {
  HeadlessMachine hm;
  oneMember(hm);
  hm.writeFile("kov-suite.cnf", "weight=kilos\n");
  test::runMenuOn(hm);
  EXPECT_NE(test::noticeRow(hm).find("kov-suite.cnf: weight 'kilos' is not lb or kg"), std::string::npos)
      << hm.snapshot();
  EXPECT_EQ(hm.readFile("kov-suite.cnf"), "weight=kilos\n");

  // A folder in its place: the change is refused and said, nothing else.
  HeadlessMachine folder;
  oneMember(folder);
  std::filesystem::create_directory(folder.file("kov-suite.cnf"));
  test::pressKeys(folder, {"s", keys::Down, keys::Down, keys::Right});
  test::runMenuOn(folder);
  EXPECT_NE(test::noticeRow(folder).find("Not changed - kov-suite.cnf is not a regular file"),
            std::string::npos)
      << folder.snapshot();
  EXPECT_NE(folder.row(kFirstUnitRow).find("Weight           lb"), std::string::npos);
}

// Member 1 with a log reading in pounds (160 lb) and an imported one in kg
// and mmol/L; the keys open the History screen.
void memberWithBothUnits(HeadlessMachine& hm, const std::string& units) {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  if (!units.empty()) hm.writeFile("kov-suite.cnf", units);
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  std::string area = logEntryBytes({1, 3, 2024, 40, 160, 70, 118, 76, 190, 120});
  area.resize(LogTable::kAreaSize, ' ');
  store.recordLog(history::identityOf(1, record), LogTable::fromLogArea(area));
  Reading kg;
  kg.date = "2024-01-05";
  kg.calendarDate = true;
  kg.time = "07:30";
  kg.sourceFormat = "withings-weight";
  kg.sourceFile = "weight.csv";
  kg.text[static_cast<std::size_t>(Sign::Weight)] = "72.4";
  kg.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
  kg.text[static_cast<std::size_t>(Sign::Cholesterol)] = "5.2";
  kg.unit[static_cast<std::size_t>(Sign::Cholesterol)] = "mmol/L";
  history::ImportBatch batch = store.beginImport(history::identityOf(1, record));
  batch.add(kg);
  batch.commit();
  test::pressKeys(hm, {"m", keys::Enter, "h"});
}

// Where the columns of weight, blood pressure, cholesterol and
// triglyceride stand on the screen, and how wide they are.
struct ScreenColumn {
  int col, width;
};
constexpr ScreenColumn kWeight{27, 6}, kPressure{41, 7}, kCholesterol{60, 8}, kTriglyceride{69, 8};

TEST(UnitsView, TheHistoryTableShowsEachSignInTheChosenUnit) {
  const struct {
    const char* units;
    // The rule under the names, and the two readings, newest first, in
    // the columns of weight, blood pressure, cholesterol, triglyceride.
    std::array<const char*, 4> heading, imported, logged;
  } cases[] = {
      // The kg reading as it was kept; the log's pounds converted.
      {"weight=kg\ncholesterol=mmol/L\n",
       {"────kg", "───mmHg", "──mmol/L", "───mg/dL"},
       {"  72.4", "       ", "     5.2", "        "},
       {"  72.6", " 118/76", "     4.9", "     120"}},
      // The log's pounds as typed; the kg reading in whole pounds.
      {"",
       {"────lb", "───mmHg", "───mg/dL", "───mg/dL"},
       {"   160", "       ", "     201", "        "},
       {"   160", " 118/76", "     190", "     120"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    HeadlessMachine hm;
    memberWithBothUnits(hm, c.units);
    test::runMenuOn(hm);
    const std::array<ScreenColumn, 4> columns{kWeight, kPressure, kCholesterol, kTriglyceride};
    for (std::size_t k = 0; k < columns.size(); ++k) {
      EXPECT_EQ(hm.text(4, columns[k].col, columns[k].width), c.heading[k]) << hm.snapshot();
      EXPECT_EQ(hm.text(kFirstLine, columns[k].col, columns[k].width), c.imported[k]);
      EXPECT_EQ(hm.text(kFirstLine + 1, columns[k].col, columns[k].width), c.logged[k]);
    }
    // The rule reaches the frame on both sides.
    EXPECT_EQ(hm.text(4, 4, 2), "╟─");
    EXPECT_EQ(hm.text(4, 76, 2), "L╢");
  }
}

TEST(UnitsView, TheTrendsDrawTheChosenUnit) {
  HeadlessMachine hm;
  memberWithBothUnits(hm, "weight=kg\n");
  test::pressKeys(hm, {"t"});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(3).find("Weight (kg)"), std::string::npos) << hm.snapshot();
  // 160 lb is 72.57 kg, the imported 72.4 kg as kept.
  EXPECT_EQ(hm.text(4, 4, 8), "   72.6┤");
  EXPECT_EQ(hm.text(15, 4, 8), "   72.4┤");
  EXPECT_NE(hm.row(18).find("Lowest 72.4  Highest 72.6  Average 72.5  Change since first -0.2"),
            std::string::npos)
      << hm.snapshot();
}

TEST(UnitsView, TheExportKeyWritesTheChosenUnitsUnderColumnsNamingThem) {
  HeadlessMachine hm;
  memberWithBothUnits(hm, "weight=kg\ncholesterol=mmol/L\ntriglyceride=mmol/L\n");
  test::pressKeys(hm, {"e"});
  test::runMenuOn(hm);
  std::string csv;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir())) {
    if (entry.path().extension() == ".csv") csv = hm.readFile(entry.path().filename().string());
  }
  EXPECT_EQ(csv,
            "date,age,weight_kg,pulse,systolic,diastolic,cholesterol_mmol_l,triglyceride_mmol_l,time,note\r\n"
            "2024-01-03,40,72.6,70,118,76,4.9,1.4,,\r\n"
            "2024-01-05,,72.4,,,,5.2,,07:30,\r\n")
      << hm.snapshot();
}

// The import's preview shows the readings to come as the table will.
TEST(UnitsView, TheImportPreviewShowsTheChosenUnits) {
  const struct {
    const char* units;
    const char* line;
  } cases[] = {
      {"weight=kg\n", "*2025-10-02 07:40      72.35"},
      {"", "*2025-10-02 07:40        160"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    HeadlessMachine hm;
    hm.writeFile("scale.csv",
                 "Date,\"Weight (kg)\",\"Fat mass (kg)\",Comments\n\"2025-10-02 07:40:12\",72.35,15.20,\n");
    memberWithBothUnits(hm, c.units);
    test::pressKeys(hm, {"i", keys::Enter});
    test::runMenuOn(hm);
    EXPECT_NE(hm.snapshot().find(c.line), std::string::npos) << hm.snapshot();
  }
}

#ifdef KOV_TEST_HAS_PDF_MAKER
// R hands the units to the PDF maker: the report is in them too.
TEST(UnitsView, TheReportKeyWritesTheChosenUnits) {
  HeadlessMachine hm;
  memberWithBothUnits(hm, "weight=kg\ncholesterol=mmol/L\n");
  test::pressKeys(hm, {"r"});
  test::runMenuOn(hm);
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir())) {
    if (entry.path().extension() != ".pdf") continue;
    for (const std::string& page : test::pdfPages(entry.path())) text += page;
  }
  ASSERT_FALSE(text.empty()) << hm.snapshot();
  for (const char* part : {"Weight (kg)", "Cholesterol (mmol/L)", "Triglyceride (mg/dL)", "72.4", "72.6"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}
#endif

}  // namespace
}  // namespace kov
