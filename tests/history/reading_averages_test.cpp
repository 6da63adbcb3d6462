// Weekly and monthly averages, worked out by hand: ISO weeks over the turn
// of the year, the edges of the morning and the evening, a value kept in
// kg, readings without a calendar date, and the category of the averages
// as they are shown.
#include <gtest/gtest.h>

#include <cmath>

#include "history/calendar_day.h"
#include "history/reading_statistics.h"

namespace kov::history {
namespace {

constexpr double kNone = -1;

// A reading of the date and time with these values; kNone leaves a sign out.
Reading reading(const char* date, const char* time, double systolic, double diastolic, double pulse = kNone,
                double weight = kNone, const char* weightUnit = "") {
  Reading r;
  r.date = date;
  r.calendarDate = calendarDay(date).has_value();
  r.time = time;
  const auto put = [&](Sign sign, double value) {
    if (value == kNone) return;
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    r.text[static_cast<std::size_t>(sign)] = text;
  };
  put(Sign::Systolic, systolic);
  put(Sign::Diastolic, diastolic);
  put(Sign::Pulse, pulse);
  put(Sign::Weight, weight);
  r.unit[static_cast<std::size_t>(Sign::Weight)] = weightUnit;
  return r;
}

const double kSeventyKgInLb = 70 / 0.45359237;

const std::vector<Reading> kReadings = {
    reading("2025-12-29", "07:00", 120, 80, 60, 150),       // Monday of 2026-W01: morning
    reading("2025-12-31", "21:15", 131, 85, 70),            // evening
    reading("2026-01-02", "", 140, 90, kNone, 151),         // no time
    reading("2026-01-04", "12:00", 125, 78, 64),            // Sunday, noon: neither part
    reading("2026-01-05", "04:00", 118, 76, 58, 70, "kg"),  // 2026-W02, the morning's first minute
    reading("2026-01-05", "11:59", 122, 77),                // its last
    reading("2026-01-05", "17:59", 200, 100),               // before the evening
    reading("2026-01-06", "18:00", 135, 88),                // the evening's first minute
    reading("2026-01-06", "23:59:30", 137, 86),             // its last
    reading("2026-01-05", "03:59", 110, 70),                // before the morning
    reading("2/30/2026", "", 300, 200, 100, 300),           // no calendar date: in no week
};

struct Expected {
  int readings;
  double systolic, diastolic;
  int pulses;
  double pulse;
  int weights;
  double weight;
  std::optional<BpCategory> category;
};

void expectAverages(const Averages& got, const Expected& want, const std::string& what) {
  EXPECT_EQ(got.readings, want.readings) << what;
  EXPECT_DOUBLE_EQ(got.of(Sign::Systolic).value, want.systolic) << what;
  EXPECT_DOUBLE_EQ(got.of(Sign::Diastolic).value, want.diastolic) << what;
  EXPECT_EQ(got.of(Sign::Systolic).count, want.readings) << what;
  EXPECT_EQ(got.of(Sign::Pulse).count, want.pulses) << what;
  EXPECT_DOUBLE_EQ(got.of(Sign::Pulse).value, want.pulse) << what;
  EXPECT_EQ(got.of(Sign::Weight).count, want.weights) << what;
  EXPECT_DOUBLE_EQ(got.of(Sign::Weight).value, want.weight) << what;
  EXPECT_EQ(got.category, want.category) << what;
}

TEST(ReadingAverages, WeeksRunMondayToSundayOverTheTurnOfTheYearWithMorningAndEveningApart) {
  const auto weeks = averagesBy(AverageSpan::Week, kReadings);
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[0].label, "2026-W01");
  EXPECT_EQ(isoText(weeks[0].first), "2025-12-29");
  EXPECT_EQ(isoText(weeks[0].last), "2026-01-04");
  EXPECT_TRUE(weeks[0].timed);
  // 516/4, 333/4 (shown 83.3: stage 1), pulses 194/3, weights 301/2.
  expectAverages(weeks[0].all, {4, 129, 83.25, 3, 194.0 / 3, 2, 150.5, BpCategory::Stage1}, "W01");
  expectAverages(weeks[0].morning, {1, 120, 80, 1, 60, 1, 150, BpCategory::Stage1}, "W01 morning");
  expectAverages(weeks[0].evening, {1, 131, 85, 1, 70, 0, 0, BpCategory::Stage1}, "W01 evening");

  EXPECT_EQ(weeks[1].label, "2026-W02");
  EXPECT_EQ(isoText(weeks[1].first), "2026-01-05");
  EXPECT_EQ(isoText(weeks[1].last), "2026-01-11");
  // 822/6, 497/6; the weight came in kg and is averaged in lb.
  expectAverages(weeks[1].all, {6, 137, 497.0 / 6, 1, 58, 1, kSeventyKgInLb, BpCategory::Stage1}, "W02");
  expectAverages(weeks[1].morning, {2, 120, 76.5, 1, 58, 1, kSeventyKgInLb, BpCategory::Elevated},
                 "W02 morning");
  expectAverages(weeks[1].evening, {2, 136, 87, 0, 0, 0, 0, BpCategory::Stage1}, "W02 evening");
}

TEST(ReadingAverages, MonthsAreCalendarMonths) {
  const auto months = averagesBy(AverageSpan::Month, kReadings);
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0].label, "2025-12");
  EXPECT_EQ(isoText(months[0].last), "2025-12-31");
  expectAverages(months[0].all, {2, 125.5, 82.5, 2, 65, 1, 150, BpCategory::Stage1}, "December");
  EXPECT_EQ(months[1].label, "2026-01");
  EXPECT_EQ(isoText(months[1].first), "2026-01-01");
  EXPECT_EQ(isoText(months[1].last), "2026-01-31");
  expectAverages(months[1].all,
                 {8, 1087.0 / 8, 665.0 / 8, 2, 61, 2, (151 + kSeventyKgInLb) / 2, BpCategory::Stage1},
                 "January");
  expectAverages(months[1].morning, {2, 120, 76.5, 1, 58, 1, kSeventyKgInLb, BpCategory::Elevated},
                 "January morning");
  expectAverages(months[1].evening, {2, 136, 87, 0, 0, 0, 0, BpCategory::Stage1}, "January evening");
  // February ends on the 28th or the 29th.
  const auto leap = averagesBy(AverageSpan::Month, std::vector{reading("2024-02-10", "", 120, 70)});
  EXPECT_EQ(isoText(leap.at(0).last), "2024-02-29");
}

TEST(ReadingAverages, TheCategoryIsThatOfTheAveragesAsShown) {
  // 389.9/3 = 129.97, shown as 130.0: stage 1, as a reader looks it up.
  const std::vector<Reading> readings{reading("2026-02-02", "", 130, 70), reading("2026-02-03", "", 130, 70),
                                      reading("2026-02-04", "", 129.9, 70)};
  const Averages averages = averagesOf(readings);
  EXPECT_NEAR(averages.of(Sign::Systolic).value, 389.9 / 3, 1e-12);
  EXPECT_EQ(averages.category, BpCategory::Stage1);
  // 119.94 shows as 119.9: normal. 129.95 is a little less in binary and
  // shows as 129.9: elevated, as the figure says, not stage 1.
  EXPECT_EQ(averagesOf(std::vector{reading("2026-02-02", "", 119.94, 70)}).category, BpCategory::Normal);
  const Averages justUnder = averagesOf(std::vector{reading("2026-02-02", "", 129.95, 70)});
  EXPECT_EQ(pressureText(justUnder), "129.9/70.0");
  EXPECT_EQ(justUnder.category, BpCategory::Elevated);
  // Without both pressures there is no category, whatever else there is.
  const Averages pulseOnly = averagesOf(std::vector{reading("2026-02-02", "", kNone, kNone, 61)});
  EXPECT_EQ(pulseOnly.category, std::nullopt);
  EXPECT_EQ(pulseOnly.of(Sign::Pulse).count, 1);
  EXPECT_EQ(pressureText(pulseOnly), "");
  EXPECT_EQ(meanText(pulseOnly.of(Sign::Pulse)), "61.0");
  EXPECT_EQ(meanText(pulseOnly.of(Sign::Weight)), "");
  // Every sign is averaged, for the whole history's column of the report.
  Reading lipids = reading("2026-02-02", "", kNone, kNone);
  lipids.text[static_cast<std::size_t>(Sign::Cholesterol)] = "5";
  lipids.unit[static_cast<std::size_t>(Sign::Cholesterol)] = "mmol/L";
  EXPECT_DOUBLE_EQ(averagesOf(std::vector{lipids}).of(Sign::Cholesterol).value, 5 * 38.67);
  // Every reading given counts, the undated too.
  EXPECT_EQ(averagesOf(kReadings).readings, 11);
  EXPECT_EQ(averagesOf(kReadings).of(Sign::Systolic).value, (516 + 822 + 300) / 11.0);
}

TEST(ReadingAverages, TheMorningAndTheEveningByTheClock) {
  const struct {
    const char* time;
    std::optional<DayPart> part;
  } cases[] = {
      {"", std::nullopt},          {"03:59", std::nullopt},
      {"04:00", DayPart::Morning}, {"11:59:59", DayPart::Morning},
      {"12:00", std::nullopt},     {"17:59:59", std::nullopt},
      {"18:00", DayPart::Evening}, {"23:59", DayPart::Evening},
      {"00:00", std::nullopt},     {"7:30", std::nullopt},
      {"24:00", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dayPartOf(reading("2026-01-05", c.time, 120, 80)), c.part) << c.time;
}

TEST(ReadingAverages, IsoWeeksBelongToTheYearOfTheirThursday) {
  const struct {
    const char* day;
    const char* week;
  } cases[] = {
      {"2021-01-03", "2020-W53"}, {"2021-01-04", "2021-W01"}, {"2024-12-30", "2025-W01"},
      {"2026-01-01", "2026-W01"}, {"2026-12-31", "2026-W53"}, {"2027-01-03", "2026-W53"},
      {"2027-01-04", "2027-W01"}, {"2024-02-29", "2024-W09"},
  };
  for (const auto& c : cases) EXPECT_EQ(isoWeekLabel(*calendarDay(c.day)), c.week) << c.day;
}

}  // namespace
}  // namespace kov::history
