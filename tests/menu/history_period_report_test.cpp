// R on the History screen reports the period shown: the PDF maker is
// handed it, and every page of the report names it.
#include <gtest/gtest.h>

#include "core/local_time.h"
#include "history/calendar_day.h"
#include "history/history_store.h"
#include "history/period.h"
#include "tests/menu/menu_run.h"
#include "tests/reports/pdf_reading.h"

namespace kov {
namespace {

using history::Reading;
using history::Sign;

TEST(HistoryPeriodReport, RReportsThePeriodShownAndNamesItOnEveryPage) {
  const std::chrono::year_month_day today = localDate();
  headless::HeadlessMachine hm;
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  {
    history::HistoryStore store =
        history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
    history::ImportBatch batch = store.beginImport(history::identityOf(1, record));
    for (const int daysAgo : {2, 400}) {
      Reading reading;
      reading.date = history::isoText(std::chrono::sys_days{today} - std::chrono::days{daysAgo});
      reading.calendarDate = true;
      reading.time = "07:30";
      reading.text[static_cast<std::size_t>(Sign::Systolic)] = std::to_string(120 + daysAgo / 10);
      reading.text[static_cast<std::size_t>(Sign::Diastolic)] = "80";
      reading.sourceFormat = "withings-bp";
      reading.sourceFile = "bp.csv";
      batch.add(reading);
    }
    batch.commit();
  }
  test::pressKeys(hm, {"m", keys::Enter, "h", "p", "p", "r"});
  test::runMenuOn(hm);
  if (localDate() != today) GTEST_SKIP() << "the day changed during the test";
  std::filesystem::path pdf;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir()))
    if (entry.path().extension() == ".pdf") pdf = entry.path();
  ASSERT_FALSE(pdf.empty()) << hm.snapshot();
  const std::string name = history::Period::last(*history::periodLengthOf("90d"), today).name();
  const auto pages = test::pdfPages(pdf);
  ASSERT_GE(pages.size(), 3u);
  std::string text;
  for (const std::string& page : pages) {
    EXPECT_NE(page.find(name), std::string::npos) << page;
    text += page;
  }
  // The reading of 400 days ago is the whole history's, not the period's.
  EXPECT_EQ(text.find(history::isoText(std::chrono::sys_days{today} - std::chrono::days{400})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Whole history"), std::string::npos);
}

}  // namespace
}  // namespace kov
