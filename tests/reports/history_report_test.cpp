// The history report, read back from the PDF with poppler: who it is of,
// every reading, the summary, and the pages.
#include "reports/history_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "history/reading_statistics.h"
#include "history/units.h"
#include "platform/errors.h"
#include "platform/headless/headless_machine.h"
#include "tests/reports/pdf_reading.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/suite_files.h"

namespace kov::reports {
namespace {

using headless::HeadlessMachine;
using test::reading;

std::string allText(const std::vector<std::string>& pages) {
  std::string text;
  for (const auto& page : pages) text += page;
  return text;
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The text with each run of blanks closed up to one: the columns as words.
std::string closedUp(const std::string& text) {
  std::string result;
  for (const char c : text) {
    if (c != ' ' || (!result.empty() && result.back() != ' ' && result.back() != '\n')) result += c;
  }
  return result;
}

// Every page says which page of how many it is, and whose report it is.
void expectPagesNumbered(const std::vector<std::string>& pages, const std::string& name) {
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string mark = "page " + std::to_string(k + 1) + " of " + std::to_string(pages.size());
    EXPECT_TRUE(holds(pages[k], mark)) << mark << "\n" << pages[k];
    EXPECT_TRUE(holds(pages[k], name)) << "page " << k + 1;
  }
}

TEST(HistoryReport, HoldsTheMemberAndEveryReadingAsText) {
  HeadlessMachine hm;
  // A last name with code-page-437 bytes: ü is 0x81, é is 0x82.
  const MemberRecord member = test::makeRecord({'w', "M\x81ller-Cr\x82pin", "J\x81rgen", 'm', 5, 11});
  const std::vector<history::Reading> readings = {
      reading("2024-03-07", {"45", "175", "72", "118", "76", "210", "140"}),  // normal
      reading("2024-09-15", {"46", "181", "68", "135", "85", "232", "160"}),  // stage 1
      reading("13/45/2024", {"46", "179", "70", "125", "78", "220", "150"}),  // not a calendar date
      reading("2025-02-01", {"47", "", "7 2", "", "91", "", ""}),             // blanks, a field not a number
      reading("2025-06-30", {"47", "170", "66", "185", "95", "199", "120"}),  // crisis
  };
  writeHistoryReport(hm.file("report.pdf"), member, readings, a4Paper(), test::kMadeOn);
  const auto pages = test::pdfPages(hm.file("report.pdf"));
  const std::string text = allText(pages);

  for (const char* part :
       {"J\u00FCrgen M\u00FCller-Cr\u00E9pin", "Male", "5 ft 11 in", "Walker", "Period: All readings",
        "5 readings, the first on 2024-03-07, the last on 2025-06-30", "Made on 2026-12-24",
        "1 reading has no calendar date", "13/45/2024 *"}) {
    EXPECT_TRUE(holds(text, part)) << part;
  }
  // Each reading is one row of the table with its values as typed and its
  // category (none without both pressures).
  const std::string words = closedUp(text);
  for (const char* row :
       {"2024-03-07 45 175 72 118 76 210 140 Normal\n", "2024-09-15 46 181 68 135 85 232 160 Stage 1\n",
        "13/45/2024 * 46 179 70 125 78 220 150 Elevated\n", "2025-06-30 47 170 66 185 95 199 120 Crisis\n"}) {
    EXPECT_TRUE(holds(words, row)) << row << words;
  }
  // Blank fields, and one that is not a number, as typed (pdftotext may
  // close up the narrow gap in "7 2").
  EXPECT_TRUE(holds(words, "2025-02-01 47 7 2 91") || holds(words, "2025-02-01 47 72 91")) << words;
  // The summary: latest of the dated readings, the average, the extremes.
  EXPECT_TRUE(holds(words, "Systolic (mmHg) 185 (2025-06-30) 140.8 118 185 4\n")) << words;
  EXPECT_TRUE(holds(words, "Normal: 1 Elevated: 1 Stage 1: 1 Stage 2: 0 Crisis: 1 not classified: 1"));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(test::pdfPageCount(hm.file("report.pdf")), 4);
  EXPECT_TRUE(
      holds(test::pdfInfo(hm.file("report.pdf")), "Health history of J\u00FCrgen M\u00FCller-Cr\u00E9pin"));
  expectPagesNumbered(pages, "J\u00FCrgen M\u00FCller-Cr\u00E9pin");
}

TEST(HistoryReport, PagesGrowWithTheReadingsAndEachCarriesItsNumber) {
  HeadlessMachine hm;
  const MemberRecord member = test::makeRecord({});
  struct Case {
    int readings;
    int pages;
  };
  // One front page alone without readings; with readings the averages,
  // the charts and the table, whose pages fill with 55 rows on A4.
  const Case cases[] = {{0, 1}, {1, 4}, {55, 4}, {56, 5}, {400, 11}};
  for (const Case& c : cases) {
    const auto readings = test::dailyReadings(c.readings);
    writeHistoryReport(hm.file("report.pdf"), member, readings, a4Paper(), test::kMadeOn);
    const auto pages = test::pdfPages(hm.file("report.pdf"));
    ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.readings;
    expectPagesNumbered(pages, "Anna Smith");
    const std::string text = allText(pages);
    for (const auto& r : readings) ASSERT_TRUE(holds(text, r.date)) << r.date;
    if (c.readings == 0) {
      EXPECT_TRUE(holds(text, "No readings are recorded yet.")) << text;
    }
  }
}

TEST(HistoryReport, AnImportedReadingShowsItsTimeItsNoteAndItsValuesInTheSignsUnits) {
  HeadlessMachine hm;
  history::Reading imported = reading("2025-10-02", {"", "72.5", "64", "121", "79", "", ""});
  imported.unit[static_cast<std::size_t>(history::Sign::Weight)] = "kg";
  imported.time = "07:34:49";
  imported.note = "after the walk";
  imported.sourceFormat = "withings-bp";
  // Enough readings with notes that the table needs a second page: each
  // note takes a row of its own.
  std::vector<history::Reading> readings(30, imported);
  for (std::size_t k = 0; k < readings.size(); ++k)
    readings[k].date = "2025-10-" + std::to_string(10 + k % 20);
  readings.front() = imported;
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), readings, a4Paper(), test::kMadeOn);
  const auto pages = test::pdfPages(hm.file("report.pdf"));
  const std::string words = closedUp(allText(pages));
  // 72.5 kg is 159.8 lb, shown to the pound.
  EXPECT_TRUE(holds(words, "2025-10-02 07:34 160 64 121 79 Elevated\n")) << words;
  EXPECT_TRUE(holds(words, "after the walk\n")) << words;
  ASSERT_EQ(pages.size(), 5u);
  expectPagesNumbered(pages, "Anna Smith");
}

// In the member's units: the table, its units under the headings, the
// charts' titles and the summary's figures; a value kept in the unit shown
// as kept, the log's pounds and mg/dL converted.
TEST(HistoryReport, EachSignInTheUnitsAskedFor) {
  HeadlessMachine hm;
  history::Reading imported = reading("2024-03-08", {"", "72.4", "64", "121", "79", "5.2", "1.5"});
  imported.unit[static_cast<std::size_t>(history::Sign::Weight)] = "kg";
  imported.unit[static_cast<std::size_t>(history::Sign::Cholesterol)] = "mmol/L";
  imported.unit[static_cast<std::size_t>(history::Sign::Triglyceride)] = "mmol/L";
  imported.sourceFormat = "withings-bp";
  const std::vector<history::Reading> readings = {
      reading("2024-03-07", {"45", "160", "72", "118", "76", "200", "150"}), imported};
  const struct {
    const char* what;
    history::DisplayUnits units;
    std::vector<std::string> words;
  } cases[] = {
      {"metric",
       history::DisplayUnits::of(history::UnitSystem::Metric),
       {"2024-03-07 45 72.6 72 118 76 5.2 1.7 Normal\n", "2024-03-08 72.4 64 121 79 5.2 1.5 Elevated\n",
        "years kg mmHg mmHg mmol/L mmol/L\n",
        // Latest, average (a decimal more), lowest, highest, readings.
        "Weight (kg) 72.4 (2024-03-08) 72.49 72.4 72.6 2\n",
        "Cholesterol (mmol/L) 5.2 (2024-03-08) 5.19 5.2 5.2 2\n",
        "Triglyceride (mmol/L) 1.5 (2024-03-08) 1.60 1.5 1.7 2\n"}},
      {"US",
       {},
       {"2024-03-07 45 160 72 118 76 200 150 Normal\n", "2024-03-08 160 64 121 79 201 133 Elevated\n",
        "years lb mmHg mmHg mg/dL mg/dL\n", "Weight (lb) 160 (2024-03-08) 159.8 160 160 2\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), readings, a4Paper(), test::kMadeOn, {},
                       c.units);
    const auto pages = test::pdfPages(hm.file("report.pdf"));
    const std::string words = closedUp(allText(pages));
    for (const std::string& part : c.words) EXPECT_TRUE(holds(words, part)) << part << words;
    // Each chart is titled with the unit its axis counts in.
    for (const history::Sign sign :
         {history::Sign::Weight, history::Sign::Cholesterol, history::Sign::Triglyceride})
      EXPECT_TRUE(holds(words, history::nameWithShownUnit(sign, c.units))) << words;
  }
}

// A row goes to cairo in one piece, but a text pango sets in runs of its
// own (here a date typed with a Greek letter, then Latin ones) is drawn
// as pango draws it: the row still reads in its columns' order.
TEST(HistoryReport, ARowWithATextOfSeveralRunsReadsInItsColumnsOrder) {
  HeadlessMachine hm;
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}),
                     {reading("2024-03-01", {"45", "150", "60", "110", "70", "180", "100"}),
                      reading("\xE0 4/x/2024", {"46", "179", "", "125", "78", "220", "150"}),
                      reading("2024-03-03", {"47", "151", "62", "112", "72", "182", "102"})},
                     a4Paper(), test::kMadeOn);
  const std::string words = closedUp(allText(test::pdfPages(hm.file("report.pdf"))));
  for (const char* row :
       {"2024-03-01 45 150 60 110 70 180 100 Normal\n", "\u03B1 4/x/2024 * 46 179 125 78 220 150 Elevated\n",
        "2024-03-03 47 151 62 112 72 182 102 Normal\n"}) {
    EXPECT_TRUE(holds(words, row)) << row << "\n" << words;
  }
}

TEST(HistoryReport, ReadingsWithoutACalendarDateHaveNoChartsButTheTable) {
  HeadlessMachine hm;
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}),
                     {reading("  /  /", {"", "", "", "", "", "", ""}),
                      reading("02/30/2023", {"", "150", "", "", "", "", ""})},
                     letterPaper(), test::kMadeOn);
  const auto pages = test::pdfPages(hm.file("report.pdf"));
  ASSERT_EQ(pages.size(), 2u);  // the front page and the table; no charts, no averages
  EXPECT_TRUE(holds(pages[0], "2 readings, none with a calendar date")) << pages[0];
  EXPECT_TRUE(holds(pages[1], "02/30/2023 *")) << pages[1];
  EXPECT_TRUE(holds(test::pdfInfo(hm.file("report.pdf")), "612 x 792 pts (letter)"));
}

history::Reading timed(const std::string& date, const std::string& time, const std::string& systolic,
                       const std::string& diastolic) {
  history::Reading r = reading(date, {"", "", "", systolic, diastolic, "", ""});
  r.time = time;
  return r;
}

// A period's report: the period on every page; first the averages with
// the mornings and the evenings apart and the whole history's beside them,
// then a page of weekly and monthly averages, the charts and the table.
TEST(HistoryReport, APeriodsReportNamesItOnEveryPageAndSetsItsAveragesBesideTheWholeHistorys) {
  HeadlessMachine hm;
  const std::vector<history::Reading> period = {
      timed("2026-01-05", "07:00", "120", "80"),
      timed("2026-01-05", "20:00", "130", "84"),
      timed("2026-01-12", "08:00", "110", "70"),
  };
  std::vector<history::Reading> whole = period;
  whole.push_back(timed("2025-06-01", "", "150", "90"));
  using std::chrono::January;
  const ReportPeriod asked{*history::Period::between(std::chrono::year{2026} / January / 5,
                                                     std::chrono::year{2026} / January / 18),
                           history::averagesOf(whole)};
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), period, letterPaper(), test::kMadeOn,
                     asked);
  const auto pages = test::pdfPages(hm.file("report.pdf"));
  ASSERT_EQ(pages.size(), 4u);
  for (const std::string& page : pages) EXPECT_TRUE(holds(page, "2026-01-05 to 2026-01-18")) << page;
  expectPagesNumbered(pages, "Anna Smith");
  const std::string first = closedUp(pages[0]);
  for (const char* line :
       {"Period: 2026-01-05 to 2026-01-18\n", "This period 120.0/78.0 mmHg, Elevated (3 readings)\n",
        "Mornings, 04:00-11:59 115.0/75.0 mmHg, Normal (2 readings)\n",
        "Evenings, 18:00-23:59 130.0/84.0 mmHg, Stage 1 (1 reading)\n",
        "Whole history 127.5/81.0 mmHg, Stage 1 (4 readings)\n",
        "Latest Average Whole history Lowest Highest Readings\n",
        "Systolic (mmHg) 110 (2026-01-12) 120.0 127.5 110 130 3\n", "Systolic (mmHg)\n"}) {
    EXPECT_TRUE(holds(first, line)) << line << first;
  }
  const std::string averages = closedUp(pages[1]);
  for (const char* line :
       {"Weekly averages", "2026-W02 (01-05) 2 125.0 82.0 Stage 1 120.0/80.0 (1) 130.0/84.0 (1)\n",
        "2026-W03 (01-12) 1 110.0 70.0 Normal 110.0/70.0 (1)\n", "Monthly averages",
        "2026-01 3 120.0 78.0 Elevated 115.0/75.0 (2) 130.0/84.0 (1)\n"}) {
    EXPECT_TRUE(holds(averages, line)) << line << averages;
  }
  EXPECT_TRUE(holds(pages[3], "Readings of Anna Smith: 2026-01-05 to 2026-01-18")) << pages[3];
  EXPECT_TRUE(
      holds(test::pdfInfo(hm.file("report.pdf")), "Health history of Anna Smith, 2026-01-05 to 2026-01-18"));
}

// A morning and an evening reading a day for 90 days: each chart's line is
// the average of each day, and says so in words.
TEST(HistoryReport, ChartsOfTwoReadingsADaySayEachDayIsAveraged) {
  HeadlessMachine hm;
  std::vector<history::Reading> readings;
  for (const auto& r : test::dailyReadings(90)) {
    for (const char* time : {"07:30", "20:00"}) {
      readings.push_back(r);
      readings.back().time = time;
    }
  }
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), readings, a4Paper(), test::kMadeOn);
  const std::string text = allText(test::pdfPages(hm.file("report.pdf")));
  EXPECT_TRUE(holds(text, "line: average of each day; shade: lowest to highest")) << text;
  EXPECT_FALSE(holds(text, " 1 days"));
}

TEST(HistoryReport, APeriodWithoutReadingsSaysSoUnderItsName) {
  HeadlessMachine hm;
  const ReportPeriod asked{history::Period::last(*history::periodLengthOf("30d"), test::kMadeOn),
                           history::averagesOf(test::dailyReadings(3))};
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), {}, a4Paper(), test::kMadeOn, asked);
  const auto pages = test::pdfPages(hm.file("report.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(holds(pages[0], "Period: Last 30 days: 2026-11-25 to 2026-12-24")) << pages[0];
  EXPECT_TRUE(holds(pages[0], "No readings are recorded in this period.")) << pages[0];
}

TEST(HistoryReport, AFileThatCannotBeWrittenIsLeftAsItWas) {
  HeadlessMachine hm;
  const auto readings = test::dailyReadings(3);
  // A folder in the way of the file, and a folder that is not there.
  std::filesystem::create_directory(hm.file("taken"));
  for (const auto& path : {hm.file("taken"), hm.file("missing/report.pdf")}) {
    try {
      writeHistoryReport(path, test::makeRecord({}), readings, a4Paper(), test::kMadeOn);
      ADD_FAILURE() << path;
    } catch (const SuiteError& error) {
      EXPECT_TRUE(error.failure() == Failure::DeviceFault || error.failure() == Failure::BadFileFormat);
      EXPECT_TRUE(holds(error.subject(), path.string())) << error.subject();
    }
  }
  EXPECT_TRUE(std::filesystem::is_directory(hm.file("taken")));
  // Nothing half written stays behind.
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir())) {
    EXPECT_TRUE(entry.path().filename() == "taken") << entry.path();
  }
}

// The report of the History screen goes into the data folder under a name
// of its own; a report already there stays as it is.
TEST(HistoryReport, IntoTheDataFolderUnderANameNotTaken) {
  HeadlessMachine hm;
  hm.writeFile("history-1-Smith-2026-12-24.pdf", "an earlier report");
  const auto readings = test::dailyReadings(3);
  EXPECT_EQ(writeHistoryReportInto(hm.dir(), "history-1-Smith-2026-12-24", test::makeRecord({}), readings,
                                   a4Paper(), test::kMadeOn),
            "history-1-Smith-2026-12-24-2.pdf");
  EXPECT_EQ(hm.readFile("history-1-Smith-2026-12-24.pdf"), "an earlier report");
  EXPECT_EQ(test::pdfPageCount(hm.file("history-1-Smith-2026-12-24-2.pdf")), 4);
  try {
    writeHistoryReportInto(hm.file("missing"), "history-1-Smith-2026-12-24", test::makeRecord({}), readings,
                           a4Paper(), test::kMadeOn);
    ADD_FAILURE();
  } catch (const SuiteError& error) {
    EXPECT_EQ(error.subject(), "the data folder: No such file or directory");
  }
}

TEST(HistoryReport, ANewReportIsPrivateAsTheUmaskSays) {
  HeadlessMachine hm;
  const mode_t previous = ::umask(077);
  writeHistoryReport(hm.file("report.pdf"), test::makeRecord({}), test::dailyReadings(2), a4Paper(),
                     test::kMadeOn);
  ::umask(previous);
  EXPECT_EQ(std::filesystem::status(hm.file("report.pdf")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(HistorySummary, LatestAveragesExtremesAndCategories) {
  const std::vector<history::Reading> readings = {
      reading("2024-05-01", {"", "180", "70", "150", "95", "", ""}),
      reading("2023-01-01", {"", "190", "80", "120", "70", "", ""}),  // older, though later in the list
      reading("99/99/9999", {"", "200", "x", "", "", "", ""}),        // undated: never the latest
  };
  const history::HistorySummary summary = history::summarise(readings);
  EXPECT_EQ(summary.readings, 3);
  EXPECT_EQ(summary.undated, 1);
  EXPECT_EQ(summary.firstDate, "2023-01-01");
  EXPECT_EQ(summary.lastDate, "2024-05-01");
  const history::SignSummary& weight = summary.of(history::Sign::Weight);
  EXPECT_EQ(weight.count, 3);
  EXPECT_EQ(weight.latest, 180);
  EXPECT_EQ(weight.latestDate, "2024-05-01");
  EXPECT_DOUBLE_EQ(weight.average, 190);
  EXPECT_EQ(weight.lowest, 180);
  EXPECT_EQ(weight.highest, 200);
  EXPECT_EQ(summary.of(history::Sign::Pulse).count, 2);  // "x" is no pulse
  EXPECT_EQ(summary.categoryCounts[static_cast<std::size_t>(history::BpCategory::Stage2)], 1);
  EXPECT_EQ(summary.categoryCounts[static_cast<std::size_t>(history::BpCategory::Elevated)], 1);
  EXPECT_EQ(summary.unclassified, 1);
}

}  // namespace
}  // namespace kov::reports
