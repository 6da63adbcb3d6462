// The History screen's periods and averages on the headless machine: P
// goes through the whole history, the last 12 months, 90 days and 30 days,
// the frame's title and the count follow, and A shows the period's weekly
// averages (M the monthly ones) with the mornings and evenings apart.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "core/local_time.h"
#include "history/calendar_day.h"
#include "history/history_store.h"
#include "history/period.h"
#include "history/reading_statistics.h"
#include "menu/history_detail.h"
#include "menu/menu_screen.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using history::Reading;
using history::Sign;
using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kTitleRow = 2;
constexpr int kFirstLine = 5;

year_month_day daysBefore(year_month_day today, int count) {
  return year_month_day{sys_days{today} - days{count}};
}

Reading bp(year_month_day day, const std::string& time, const std::string& systolic,
           const std::string& diastolic) {
  Reading reading;
  reading.date = history::isoText(day);
  reading.calendarDate = true;
  reading.time = time;
  reading.text[static_cast<std::size_t>(Sign::Systolic)] = systolic;
  reading.text[static_cast<std::size_t>(Sign::Diastolic)] = diastolic;
  reading.sourceFormat = "withings-bp";
  reading.sourceFile = "bp.csv";
  return reading;
}

// Member 1's readings, days before `today`: a morning and an evening three
// days ago, one 40 days ago, one 200 and one 500 days ago; the keys open
// the History screen.
void memberWithAYearAndMore(HeadlessMachine& hm, year_month_day today) {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  history::ImportBatch batch = store.beginImport(history::identityOf(1, record));
  for (const Reading& reading :
       {bp(daysBefore(today, 500), "", "160", "100"), bp(daysBefore(today, 200), "", "150", "95"),
        bp(daysBefore(today, 40), "08:00", "140", "90"), bp(daysBefore(today, 3), "07:30", "120", "80"),
        bp(daysBefore(today, 3), "21:00", "130", "84")})
    batch.add(reading);
  batch.commit();
  test::pressKeys(hm, {"m", keys::Enter, "h"});
}

// Runs the keys; false when the day changed meanwhile, so the periods the
// test expects are not the screen's.
bool runOn(HeadlessMachine& hm, year_month_day today) {
  test::runMenuOn(hm);
  return localDate() == today;
}

std::string lastName(const char* length, year_month_day today) {
  return history::Period::last(*history::periodLengthOf(length), today).name();
}

TEST(HistoryPeriod, PGoesThroughThePeriodsAndTheTitleAndTheCountFollow) {
  const year_month_day today = localDate();
  const struct {
    int presses;
    std::string title;
    const char* count;
  } cases[] = {
      {0, " History of readings ", " 2 of 5 "},
      {1, " History: " + lastName("12m", today) + " ", " 1 of 4 "},
      {2, " History: " + lastName("90d", today) + " ", " 1 of 3 "},
      {3, " History: " + lastName("30d", today) + " ", " 1 of 2 "},
      {4, " History of readings ", " 1 of 5 "},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    memberWithAYearAndMore(hm, today);
    // A new period starts the pointer again at its newest reading.
    test::pressKeys(hm, {keys::Down});
    for (int k = 0; k < c.presses; ++k) test::pressKeys(hm, {"p"});
    if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
    EXPECT_NE(hm.row(kTitleRow).find(c.title), std::string::npos) << c.presses << "\n" << hm.snapshot();
    EXPECT_NE(hm.row(kListBottomRow).find(c.count), std::string::npos) << c.presses << "\n" << hm.snapshot();
    // The newest reading stands first whatever the period.
    EXPECT_NE(hm.row(kFirstLine).find(history::isoText(daysBefore(today, 3)) + " 21:00"), std::string::npos)
        << hm.snapshot();
  }
}

TEST(HistoryPeriod, APeriodWithoutReadingsSaysSo) {
  HeadlessMachine hm;
  // Every reading is older than 30 days.
  const year_month_day today = localDate();
  memberWithAYearAndMore(hm, daysBefore(today, 40));
  test::pressKeys(hm, {"p", "p", "p"});
  if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_NE(hm.row(kFirstLine).find("No readings in this period: P shows another"), std::string::npos)
      << hm.snapshot();
}

TEST(HistoryPeriod, TheTrendsDrawThePeriodAndNameIt) {
  HeadlessMachine hm;
  const year_month_day today = localDate();
  memberWithAYearAndMore(hm, today);
  // The last 90 days, then the blood pressure's trend.
  test::pressKeys(hm, {"p", "p", "t", keys::Right, keys::Right});
  if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_NE(hm.row(2).find("═ Trends: " + lastName("90d", today) + " ═"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(3).find("All 3 readings"), std::string::npos) << hm.snapshot();
}

// Member 1 with these readings, the History screen open.
void memberWith(HeadlessMachine& hm, const std::vector<Reading>& readings) {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  history::ImportBatch batch = store.beginImport(history::identityOf(1, record));
  for (const Reading& reading : readings) batch.add(reading);
  batch.commit();
  test::pressKeys(hm, {"m", keys::Enter, "h"});
}

// Member 1 with one blood pressure `ago` days before today.
void memberWithOneReading(HeadlessMachine& hm, year_month_day today, int ago) {
  memberWith(hm, {bp(daysBefore(today, ago), "07:30", "128", "82")});
}

TEST(HistoryPeriod, TheTrendsCountOneReadingOrNoneInWords) {
  const struct {
    const char* what;
    int ago;
    std::vector<std::string> keys;  // after the History screen opened
    int row;
    const char* shown;
  } cases[] = {
      {"one reading in the title", 5, {"t", keys::Right, keys::Right}, 3, "1 reading   "},
      {"one reading in the notice",
       5,
       {"t", keys::Right, keys::Right, keys::Down},
       22,
       "The only reading is shown"},
      {"a period without any",
       100,
       {"p", "p", "t", keys::Right, keys::Right},
       9,
       "No readings with a blood pressure in this period"},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    const year_month_day today = localDate();
    memberWithOneReading(hm, today, c.ago);
    test::pressKeys(hm, c.keys);
    if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
    EXPECT_NE(hm.row(c.row).find(c.shown), std::string::npos) << c.what << "\n" << hm.snapshot();
    EXPECT_EQ(hm.snapshot().find("All 1 readings"), std::string::npos) << c.what << "\n" << hm.snapshot();
  }
}

TEST(HistoryPeriod, PThenAShowsThePeriodsWeeklyAveragesAndMTheMonthly) {
  const year_month_day today = localDate();
  const year_month_day recent = daysBefore(today, 3);
  const year_month_day earlier = daysBefore(today, 40);
  HeadlessMachine hm;
  memberWithAYearAndMore(hm, today);
  test::pressKeys(hm, {"p", "p", "a"});
  if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
  const std::string title = " Weekly averages: " + lastName("90d", today) + " ";
  EXPECT_NE(hm.row(kTitleRow).find(title), std::string::npos) << hm.snapshot();
  EXPECT_NE(
      hm.row(kTitleRow + 1).find("Week      Read     BP mmHg  Pulse Wt lb Category     Morning     Evening"),
      std::string::npos)
      << hm.snapshot();
  // Newest first: the week of the morning and the evening, then the one
  // of 40 days ago. (120 + 130) / 2 and (80 + 84) / 2.
  const std::string gap(14, ' ');
  EXPECT_NE(hm.row(kFirstLine)
                .find(history::isoWeekLabel(recent) + "     2  125.0/82.0" + gap +
                      "Stage 1   120.0/80.0  130.0/84.0"),
            std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(kFirstLine + 1)
                .find(history::isoWeekLabel(earlier) + "     1  140.0/90.0" + gap +
                      "Stage 2   140.0/90.0            ║"),
            std::string::npos)
      << hm.snapshot();
  // The 200 and 500 days before are not in the period.
  EXPECT_EQ(hm.row(kFirstLine + 2).find_first_not_of(" ║"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(kHistoryDetailRow).find("mornings: 1, evenings: 1"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(25).find("M-Monthly"), std::string::npos) << hm.snapshot();

  HeadlessMachine months;
  memberWithAYearAndMore(months, today);
  test::pressKeys(months, {"p", "p", "a", "m"});
  if (!runOn(months, today)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_NE(months.row(kTitleRow).find(" Monthly averages: " + lastName("90d", today) + " "),
            std::string::npos)
      << months.snapshot();
  EXPECT_NE(months.row(kFirstLine).find(history::isoText(recent).substr(0, 7) + "      2  125.0/82.0"),
            std::string::npos)
      << months.snapshot();
  const std::string monthDays = history::isoText(year_month_day{
      std::chrono::year_month_day_last{recent.year(), std::chrono::month_day_last{recent.month()}}});
  EXPECT_NE(months.row(kHistoryDetailRow)
                .find("Month " + history::isoText(recent).substr(0, 7) + ": " +
                      history::isoText(recent).substr(0, 8) + "01 to " + monthDays),
            std::string::npos)
      << months.snapshot();

  // Esc goes back to the table of the same period.
  HeadlessMachine back;
  memberWithAYearAndMore(back, today);
  test::pressKeys(back, {"p", "p", "a", keys::Esc});
  if (!runOn(back, today)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_NE(back.row(kTitleRow).find(" History: " + lastName("90d", today) + " "), std::string::npos)
      << back.snapshot();
  EXPECT_NE(back.row(kListBottomRow).find(" 1 of 3 "), std::string::npos) << back.snapshot();
}

// Mean pressures of three digits each stand whole in their columns, a
// blank between each and the next.
TEST(HistoryPeriod, TheAveragesOfHighPressuresStandWholeAndApart) {
  const year_month_day today = localDate();
  HeadlessMachine hm;
  memberWith(hm, {bp(today, "07:30", "160", "104"), bp(today, "20:00", "171", "111")});
  test::pressKeys(hm, {"a"});
  if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
  const std::string line = hm.row(kFirstLine);
  for (const char* shown : {" 165.5/107.5 ", " 160.0/104.0 ", " 171.0/111.0║"})
    EXPECT_NE(line.find(shown), std::string::npos) << shown << "\n" << hm.snapshot();
  EXPECT_NE(line.find(" Stage 2 "), std::string::npos) << hm.snapshot();
  const std::string heading = hm.row(kTitleRow + 1);
  for (const char* name : {" Category ", " Morning ", " Evening║"})
    EXPECT_NE(heading.find(name), std::string::npos) << name << "\n" << hm.snapshot();
}

// E writes the period's readings alone.
TEST(HistoryPeriod, TheCsvOfTheScreenHoldsThePeriodsReadings) {
  const year_month_day today = localDate();
  HeadlessMachine hm;
  memberWithAYearAndMore(hm, today);
  test::pressKeys(hm, {"p", "p", "p", "e"});
  if (!runOn(hm, today)) GTEST_SKIP() << "the day changed during the test";
  EXPECT_NE(test::noticeRow(hm).find("(2 readings)"), std::string::npos) << hm.snapshot();
}

}  // namespace
}  // namespace kov
