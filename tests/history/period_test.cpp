// Periods: where the last days and months start (month ends, leap days,
// the turn of the year), what a period holds, its name, and its one-word
// form that the PDF maker is handed.
#include "history/period.h"

#include <gtest/gtest.h>

#include "history/calendar_day.h"

namespace kov::history {
namespace {

using std::chrono::year_month_day;

year_month_day day(const char* iso) {
  return *calendarDay(iso);
}

TEST(Period, TheLastDaysAndMonthsEndTodayAndStartWhereACalendarSays) {
  struct Case {
    const char* length;
    const char* today;
    const char* first;
  };
  const Case cases[] = {
      {"90d", "2027-01-02", "2026-10-05"},  // over the turn of the year
      {"30d", "2024-03-01", "2024-02-01"},  // through a leap February
      {"30d", "2023-03-01", "2023-01-31"},  // and an ordinary one
      {"1d", "2026-05-17", "2026-05-17"},   // today alone
      {"12m", "2027-01-02", "2026-01-03"},
      {"12m", "2024-02-29", "2023-03-01"},  // no 29 February the year before
      {"12m", "2025-02-28", "2024-02-29"},  // the leap day itself is in
      {"1m", "2026-03-31", "2026-03-01"},   // 31 March less a month: 28 February
      {"1m", "2026-01-15", "2025-12-16"},
      {"3m", "2026-05-31", "2026-03-01"},
  };
  for (const Case& c : cases) {
    const auto length = periodLengthOf(c.length);
    ASSERT_TRUE(length) << c.length;
    const Period period = Period::last(*length, day(c.today));
    EXPECT_EQ(isoText(*period.from()), c.first) << c.length << " to " << c.today;
    EXPECT_EQ(isoText(*period.to()), c.today) << c.length;
  }
}

TEST(Period, LengthsOutsideTheirRangeOrOfOtherShapesAreNone) {
  for (const char* bad : {"", "d", "m", "0d", "0m", "-5d", "+5d", "12", "12y", "12M", "1 2m", " 12m", "3661d",
                          "121m", "99999999999d", "12mm", "1.5m"}) {
    EXPECT_FALSE(periodLengthOf(bad)) << "'" << bad << "'";
  }
  EXPECT_EQ(periodLengthOf("3660d"), (PeriodLength{3660, PeriodLength::Unit::Days}));
  EXPECT_EQ(periodLengthOf("120m"), (PeriodLength{120, PeriodLength::Unit::Months}));
}

TEST(Period, FromAfterToIsRefusedAndOneDayIsAPeriod) {
  EXPECT_FALSE(Period::between(day("2026-03-02"), day("2026-03-01")));
  const auto one = Period::between(day("2026-03-01"), day("2026-03-01"));
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->holdsDay("2026-03-01"));
  EXPECT_FALSE(one->holdsDay("2026-02-28"));
  EXPECT_FALSE(one->holdsDay("2026-03-02"));
}

TEST(Period, AReadingWithoutACalendarDateIsInTheWholeHistoryOnly) {
  Reading typo;
  typo.date = "2/30/2026";
  Reading dated;
  dated.date = "2026-02-28";
  dated.calendarDate = true;
  const Period all;
  const Period open = *Period::between(std::nullopt, std::nullopt);
  const Period feb = *Period::between(day("2026-02-01"), day("2026-02-28"));
  const Period fromMarch = *Period::between(day("2026-03-01"), std::nullopt);
  const Period upToFeb = *Period::between(std::nullopt, day("2026-02-28"));
  EXPECT_TRUE(all.holds(typo));
  EXPECT_TRUE(all.holds(dated));
  EXPECT_TRUE(open.whole());
  EXPECT_TRUE(feb.holds(dated));
  EXPECT_FALSE(feb.holds(typo));
  EXPECT_FALSE(fromMarch.holds(dated));
  EXPECT_TRUE(upToFeb.holds(dated));
  EXPECT_FALSE(upToFeb.holds(typo));
}

TEST(Period, NamesAndArgumentsGiveThePeriodBack) {
  struct Case {
    Period period;
    const char* name;
    const char* argument;
  };
  const Case cases[] = {
      {Period(), "All readings", "all"},
      {Period::last(*periodLengthOf("90d"), day("2027-01-02")), "Last 90 days: 2026-10-05 to 2027-01-02",
       "90d..2027-01-02"},
      {Period::last(*periodLengthOf("12m"), day("2027-01-02")), "Last 12 months: 2026-01-03 to 2027-01-02",
       "12m..2027-01-02"},
      {Period::last(*periodLengthOf("1d"), day("2027-01-02")), "Last 1 day: 2027-01-02 to 2027-01-02",
       "1d..2027-01-02"},
      {*Period::between(day("2026-01-01"), day("2026-03-31")), "2026-01-01 to 2026-03-31",
       "2026-01-01..2026-03-31"},
      {*Period::between(day("2026-01-01"), std::nullopt), "From 2026-01-01", "2026-01-01.."},
      {*Period::between(std::nullopt, day("2026-03-31")), "Up to 2026-03-31", "..2026-03-31"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.period.name(), c.name);
    EXPECT_EQ(c.period.argument(), c.argument);
    EXPECT_EQ(periodOf(c.period.argument()), c.period) << c.argument;
  }
  for (const char* bad : {"", "All", "..", "2026-02-30..", "90d..", "90d..x", "2026-03-02..2026-03-01",
                          "0d..2026-01-01", "2026-01-01", "2026-01-01...2026-02-01"}) {
    EXPECT_FALSE(periodOf(bad)) << "'" << bad << "'";
  }
}

}  // namespace
}  // namespace kov::history
