// The paper of the PDFs, and the axes of the report's charts.
#include "reports/paper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reports/chart_axes.h"

namespace kov::reports {
namespace {

TEST(Paper, KovPaperThenTheLocaleThenA4) {
  EXPECT_EQ(choosePaper("letter").paper, letterPaper());
  EXPECT_EQ(choosePaper("A4").paper, a4Paper());
  EXPECT_EQ(choosePaper("legal").problem, "KOV_PAPER is \"legal\": it can be a4 or letter");
  // The sizes LC_PAPER gives, in millimetres.
  EXPECT_EQ(paperOfSize(216, 279), letterPaper());
  EXPECT_EQ(paperOfSize(210, 297), a4Paper());
  EXPECT_EQ(paperOfSize(216, 356)->name, "216 x 356 mm");
  EXPECT_FALSE(paperOfSize(0, 0));
  EXPECT_FALSE(paperOfSize(148, 210));  // A5: too small for the table
  // The C locale has A4; an unset KOV_PAPER follows it.
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(choosePaper(nullptr).paper, a4Paper());
  EXPECT_EQ(choosePaper("").paper, a4Paper());
  ::unsetenv("LC_ALL");
}

TEST(ChartAxes, DatesAreIsoAndTicksFitTheSpan) {
  EXPECT_EQ(dayNumber("1970-01-01"), 0);
  EXPECT_EQ(isoDate(*dayNumber("2024-02-29")), "2024-02-29");
  for (const char* bad : {"2023-02-29", "2024-13-01", "13/45/2024", "2024-1-1", ""})
    EXPECT_FALSE(dayNumber(bad)) << bad;

  const struct {
    const char* first;
    const char* last;
    std::size_t labelLength;  // days, months or years
  } cases[] = {
      {"2024-05-01", "2024-05-01", 10},  // one day: a week either side
      {"2024-01-01", "2024-03-01", 10},
      {"2026-10-05", "2027-01-02", 10},  // the last 90 days: no date after the last one
      {"2022-01-01", "2024-06-30", 7},
      {"1960-01-01", "2026-12-24", 4},
  };
  for (const auto& c : cases) {
    const int first = *dayNumber(c.first);
    const int last = *dayNumber(c.last);
    const Axis axis = timeAxis(first, last, 8);
    EXPECT_LE(axis.from, first) << c.first;
    EXPECT_GE(axis.to, last) << c.last;
    ASSERT_GE(axis.ticks.size(), 2u) << c.first;
    EXPECT_LE(axis.ticks.size(), 8u) << c.first;
    for (const Tick& tick : axis.ticks) {
      EXPECT_EQ(tick.label.size(), c.labelLength) << c.first;
      EXPECT_EQ(isoDate(static_cast<int>(tick.at)).substr(0, c.labelLength), tick.label);
      EXPECT_TRUE(tick.at >= axis.from && tick.at <= axis.to) << tick.label;
      // The room either side of the readings is blank paper: a date there
      // would name a day before the period or after the report was made.
      if (last - first >= 14) {
        EXPECT_TRUE(tick.at >= first && tick.at <= last) << c.first << " " << tick.label;
      }
    }
  }
}

TEST(ChartAxes, ValuesEndOnRoundNumbers) {
  const Axis axis = valueAxis(113, 187, 5);
  EXPECT_LE(axis.from, 113);
  EXPECT_GE(axis.to, 187);
  for (const Tick& tick : axis.ticks) EXPECT_EQ(std::fmod(tick.at, 10), 0) << tick.label;
  const Axis flat = valueAxis(72, 72, 5);  // one value still gets an axis around it
  EXPECT_LT(flat.from, 72);
  EXPECT_GT(flat.to, 72);
}

}  // namespace
}  // namespace kov::reports
