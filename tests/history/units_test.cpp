// The units a sign is shown in: every conversion both ways against values
// worked out by hand from the stated factors, the round trips, and what a
// value looks like in each unit.
#include "history/units.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "history/signs.h"

namespace kov::history {
namespace {

// The value in the sign's own unit and in the other, by hand: 1 lb is
// 0.45359237 kg exactly; 1 mmol/L is 38.67 mg/dL of cholesterol and 88.57
// mg/dL of triglyceride.
struct Pair {
  Sign sign;
  std::string_view unit;
  double own;
  double other;
};
constexpr Pair kPairs[] = {
    {Sign::Weight, "kg", 1, 0.45359237},
    {Sign::Weight, "kg", 100, 45.359237},
    {Sign::Weight, "kg", 160, 72.5747792},
    {Sign::Weight, "kg", 220.46226218487757, 100},
    {Sign::Cholesterol, "mmol/L", 38.67, 1},
    {Sign::Cholesterol, "mmol/L", 201.084, 5.2},
    {Sign::Cholesterol, "mmol/L", 200, 5.17196793379881},
    {Sign::Triglyceride, "mmol/L", 88.57, 1},
    {Sign::Triglyceride, "mmol/L", 132.855, 1.5},
    {Sign::Triglyceride, "mmol/L", 150, 1.693575702833917},
};

TEST(Units, EveryConversionBothWaysWithTheStatedFactors) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(std::string(describe(p.sign).name) + " " + std::to_string(p.own));
    const double tolerance = 1e-12 * std::max(p.own, p.other);
    EXPECT_NEAR(*converted(p.sign, p.own, "", p.unit), p.other, tolerance);
    EXPECT_NEAR(*converted(p.sign, p.other, p.unit, ""), p.own, tolerance);
    // The sign's own unit may be named as well as left empty.
    EXPECT_NEAR(*converted(p.sign, p.own, describe(p.sign).unit, p.unit), p.other, tolerance);
    // What a reading kept in the other unit counts as in the sign's own.
    Reading kept;
    kept.text[static_cast<std::size_t>(p.sign)] = std::to_string(p.other);
    kept.unit[static_cast<std::size_t>(p.sign)] = std::string(p.unit);
    EXPECT_NEAR(*kept.value(p.sign), p.own, 1e-5 * p.own);  // to_string keeps six decimals
    // There and back is the same number, to the last digit or so.
    EXPECT_NEAR(*converted(p.sign, *converted(p.sign, p.own, "", p.unit), p.unit, ""), p.own,
                4 * std::numeric_limits<double>::epsilon() * p.own);
    EXPECT_NEAR(*converted(p.sign, *converted(p.sign, p.other, p.unit, ""), "", p.unit), p.other,
                4 * std::numeric_limits<double>::epsilon() * p.other);
  }
}

TEST(Units, AUnitASignIsNeverKeptInConvertsNothing) {
  EXPECT_FALSE(converted(Sign::Weight, 70, "stone", ""));
  EXPECT_FALSE(converted(Sign::Weight, 70, "", "mmol/L"));
  EXPECT_FALSE(converted(Sign::Pulse, 70, "", "kg"));
  EXPECT_EQ(converted(Sign::Pulse, 70, "", ""), 70);
  EXPECT_EQ(*factorToOwn(Sign::Cholesterol, "mmol/L"), 38.67);
  EXPECT_FALSE(factorToOwn(Sign::Systolic, "kPa"));
}

TEST(Units, TheWaysOfMeasuringAndTheChoices) {
  const DisplayUnits metric = DisplayUnits::of(UnitSystem::Metric);
  EXPECT_EQ(metric.unitOf(Sign::Weight), "kg");
  EXPECT_EQ(metric.unitOf(Sign::Cholesterol), "mmol/L");
  EXPECT_EQ(metric.unitOf(Sign::Triglyceride), "mmol/L");
  EXPECT_EQ(metric.unitOf(Sign::Systolic), "");
  EXPECT_EQ(DisplayUnits::of(UnitSystem::Us), DisplayUnits{});
  EXPECT_EQ(signsWithUnits(), (std::vector<Sign>{Sign::Weight, Sign::Cholesterol, Sign::Triglyceride}));
  EXPECT_EQ(unitChoices(Sign::Weight), (std::vector<std::string_view>{"lb", "kg"}));

  DisplayUnits units;
  EXPECT_FALSE(units.choose(Sign::Weight, "mmol/L"));
  EXPECT_FALSE(units.choose(Sign::Pulse, "kg"));
  EXPECT_TRUE(units.choose(Sign::Weight, "kg"));
  EXPECT_EQ(shownUnit(Sign::Weight, units), "kg");
  EXPECT_TRUE(units.choose(Sign::Weight, "lb"));  // the sign's own, by its name
  EXPECT_EQ(units, DisplayUnits{});
  EXPECT_EQ(nameWithShownUnit(Sign::Cholesterol, metric), "Cholesterol (mmol/L)");
  EXPECT_EQ(nameWithShownUnit(Sign::Pulse, metric), "Pulse (beats a minute)");
  EXPECT_EQ(csvColumnOf(Sign::Weight, "kg"), "weight_kg");
  EXPECT_EQ(csvColumnOf(Sign::Cholesterol, "mmol/L"), "cholesterol_mmol_l");
  EXPECT_EQ(csvColumnOf(Sign::Triglyceride, "mmol/L"), "triglyceride_mmol_l");
  EXPECT_EQ(csvColumnOf(Sign::Weight, ""), "weight");
  EXPECT_EQ(csvColumnOf(Sign::Weight, "lb"), "weight");
}

// What each kept value looks like on a screen and in the CSV in each unit:
// as kept in the unit it was kept in, else converted and rounded to the
// shown unit's decimals.
TEST(Units, AValueIsShownAsKeptInItsOwnUnitAndRoundedInAnother) {
  const DisplayUnits us;
  const DisplayUnits metric = DisplayUnits::of(UnitSystem::Metric);
  const struct {
    Sign sign;
    std::string text, unit;
    const DisplayUnits& shown;
    std::string screen;
    std::optional<std::string> csv;
  } cases[] = {
      // Kept in the unit shown: as typed on the screen, as a number in the CSV.
      {Sign::Weight, "72.4", "kg", metric, "72.4", "72.4"},
      {Sign::Weight, "72.40", "kg", metric, "72.40", "72.4"},
      {Sign::Weight, "070", "", us, "070", "70"},
      {Sign::Weight, "165.5", "", us, "165.5", "165.5"},
      {Sign::Cholesterol, "5.23", "mmol/L", metric, "5.23", "5.23"},
      // Another unit: converted and rounded, one decimal for kg and mmol/L.
      {Sign::Weight, "72.4", "kg", us, "160", "160"},
      {Sign::Weight, "160", "", metric, "72.6", "72.6"},
      {Sign::Weight, "70.5", "kg", us, "155", "155"},
      {Sign::Cholesterol, "200", "", metric, "5.2", "5.2"},
      {Sign::Cholesterol, "5.2", "mmol/L", us, "201", "201"},
      {Sign::Triglyceride, "150", "", metric, "1.7", "1.7"},
      {Sign::Triglyceride, "1.5", "mmol/L", us, "133", "133"},
      {Sign::Triglyceride, "0", "", metric, "0.0", "0"},
      {Sign::Weight, "150", "", metric, "68.0", "68"},
      // Signs without a choice, and text that is no number.
      {Sign::Pulse, "070", "", metric, "070", "70"},
      {Sign::Weight, "1,5", "", metric, "1,5", std::nullopt},
      {Sign::Weight, "", "", metric, "", std::nullopt},
      {Sign::Weight, "72", "stone", us, "72", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + c.unit + " shown in " + std::string(shownUnit(c.sign, c.shown)));
    Reading reading;
    reading.text[static_cast<std::size_t>(c.sign)] = c.text;
    reading.unit[static_cast<std::size_t>(c.sign)] = c.unit;
    EXPECT_EQ(shownText(reading, c.sign, c.shown), c.screen);
    EXPECT_EQ(exportedNumber(reading, c.sign, c.shown), c.csv);
  }
}

// A value kept in kg never drifts by a trip through pounds: 72.4 kg shown
// in lb, exported, and shown again in kg is still 72.4.
TEST(Units, ARoundTripThroughTheOtherUnitKeepsTheShownValue) {
  const DisplayUnits metric = DisplayUnits::of(UnitSystem::Metric);
  for (const char* kg : {"72.4", "45.3", "100.1", "58.7", "120.9", "0.1"}) {
    SCOPED_TRACE(kg);
    Reading reading;
    reading.text[static_cast<std::size_t>(Sign::Weight)] = kg;
    reading.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
    const double own = *reading.value(Sign::Weight);
    EXPECT_EQ(shownText(reading, Sign::Weight, metric), kg);
    EXPECT_EQ(figureShown(Sign::Weight, own, metric), kg);
    EXPECT_EQ(*valueShown(reading, Sign::Weight, metric), std::stod(kg));
  }
  for (const char* mmol : {"5.2", "4.9", "6.1"}) {
    Reading reading;
    reading.text[static_cast<std::size_t>(Sign::Cholesterol)] = mmol;
    reading.unit[static_cast<std::size_t>(Sign::Cholesterol)] = "mmol/L";
    EXPECT_EQ(figureShown(Sign::Cholesterol, *reading.value(Sign::Cholesterol), metric), mmol);
  }
  // Figures of the log's own units: an average of 160 lb with a decimal more.
  EXPECT_EQ(figureShown(Sign::Weight, 160, metric, 1), "72.57");
  EXPECT_EQ(figureShown(Sign::Weight, 160, DisplayUnits{}, 1), "160.0");
  EXPECT_EQ(figureShown(Sign::Cholesterol, 200, metric), "5.2");
  EXPECT_EQ(shownDecimals(Sign::Weight, metric), 1);
  EXPECT_EQ(shownDecimals(Sign::Weight, DisplayUnits{}), 0);
}

}  // namespace
}  // namespace kov::history
