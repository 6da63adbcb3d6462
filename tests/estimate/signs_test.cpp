// The signs: when each is high, what is needed, and how a Need list wraps on
// the screen and on paper.
#include "estimate/signs.h"

#include <gtest/gtest.h>

namespace kov::estimate {
namespace {

using Needs = std::vector<std::string_view>;

// Ages on both sides of each step: 30 is the last with 61 and 31 the first with 64, and so on at
// 40, 50 and 60. The ages 3 and 125 show that the outer limits run on without a further step.
TEST(Signs, PulseLimitByAge) {
  const std::pair<int, int> cases[] = {{3, 61},  {30, 61}, {31, 64}, {40, 64}, {41, 69},
                                       {50, 69}, {51, 72}, {60, 72}, {61, 76}, {125, 76}};
  for (const auto& [age, limit] : cases) EXPECT_EQ(pulseLimit(age), limit) << age;
}

// The flags alone are not enough: both are set from the start, yet the list stays empty until the
// excess passes 5. The expected order matters too, because the lists are compared item by item.
TEST(Signs, WeightNeedsOnlyAboveFivePoundsOfExcess) {
  EstimateState state;
  state.adviceFlags.exerciseForWeight = 'y';
  state.adviceFlags.lessFatForWeight = 'y';
  state.excessWeight = 5;
  EXPECT_TRUE(signNeeds(state, Sign::Weight).empty());
  state.excessWeight = 6;
  EXPECT_EQ(signNeeds(state, Sign::Weight), (Needs{"Exercise", "Less fat"}));
}

// No flag is set here, so the excess alone turns the verdict, and only from 26 pounds. The same
// limit adds "Less calories" to the list, so a high pulse from this cause always has a need to
// show.
TEST(Signs, PulseIsHighForExcessWeightAlone) {
  EstimateState state;
  state.excessWeight = 25;
  EXPECT_EQ(signVerdict(state, Sign::Pulse), "Okay");
  EXPECT_TRUE(signNeeds(state, Sign::Pulse).empty());
  state.excessWeight = 26;
  EXPECT_EQ(signVerdict(state, Sign::Pulse), "High");
  EXPECT_EQ(signNeeds(state, Sign::Pulse), (Needs{"Less calories"}));
}

// The diet count plays two parts. It makes the sign high by itself only from 5, but a count of 1
// is enough to put "Proper foods" first when a flag has already made the sign high. At 4 without a
// flag the list stays empty.
TEST(Signs, CholesterolFromDietCount) {
  EstimateState state;
  state.dietCount = 4;
  EXPECT_EQ(signVerdict(state, Sign::Cholesterol), "Okay");
  EXPECT_TRUE(signNeeds(state, Sign::Cholesterol).empty());
  state.dietCount = 5;
  EXPECT_EQ(signVerdict(state, Sign::Cholesterol), "High");
  EXPECT_EQ(signNeeds(state, Sign::Cholesterol), (Needs{"Proper foods"}));
  // Once high for another reason, any poor diet answer leads the Need.
  state.dietCount = 1;
  state.adviceFlags.noSmokingForCholesterol = 'y';
  EXPECT_EQ(signNeeds(state, Sign::Cholesterol), (Needs{"Proper foods", "No smoking"}));
}

// A default state has no flag set and gives "Okay" for both signs. One flag is enough to turn
// either, but Flexibility answers "Tight" where the other signs say "High".
TEST(Signs, TriglycerideAndFlexibility) {
  EstimateState state;
  EXPECT_EQ(signVerdict(state, Sign::Triglyceride), "Okay");
  EXPECT_EQ(signVerdict(state, Sign::Flexibility), "Okay");
  state.adviceFlags.lessAlcoholForTriglyceride = 'y';
  state.adviceFlags.stretchingForFlexibility = 'y';
  EXPECT_EQ(signVerdict(state, Sign::Triglyceride), "High");
  EXPECT_EQ(signNeeds(state, Sign::Triglyceride), (Needs{"Less alcohol"}));
  EXPECT_EQ(signVerdict(state, Sign::Flexibility), "Tight");
  EXPECT_EQ(signNeeds(state, Sign::Flexibility), (Needs{"Stretching exercise"}));
}

// One list of needs with its expected split into two lines, once for each output. An unused second
// line is an empty string.
struct WrapCase {
  // The sign is part of the input because the break depends on it, not on the width alone.
  Sign sign;
  Needs needs;
  NeedLines screen;
  NeedLines paper;
};

// Width decides whether a break is needed: "Exercise; Less sugar; Less fat" has 30 characters,
// which fits the 31 of the screen but not the 27 of the paper. Where the break falls depends on
// the sign. Weight moves "Less starches" down whole although "Less" would still fit, while
// Cholesterol splits "No smoking" between its words. Triglyceride splits "Less fat" on the screen
// but keeps it whole on paper. A plain word wrap would therefore fail some of these cases.
TEST(Signs, NeedListsWrapOnScreenAndOnPaper) {
  const WrapCase cases[] = {
      {Sign::Weight, {"Less starches"}, {"Less starches", ""}, {"Less starches", ""}},
      {Sign::Weight,
       {"Exercise", "Less starches"},
       {"Exercise; Less starches", ""},
       {"Exercise; Less starches", ""}},
      {Sign::Weight,
       {"Exercise", "Less sugar", "Less starches"},
       {"Exercise; Less sugar;", "Less starches"},
       {"Exercise; Less sugar;", "Less starches"}},
      {Sign::Weight,
       {"Exercise", "Less sugar", "Less fat"},
       {"Exercise; Less sugar; Less fat", ""},
       {"Exercise; Less sugar;", "Less fat"}},
      {Sign::Weight,
       {"Exercise", "Less sugar", "Less fat", "Less starches"},
       {"Exercise; Less sugar; Less fat;", "Less starches"},
       {"Exercise; Less sugar;", "Less fat; Less starches"}},
      {Sign::Weight,
       {"Less sugar", "Less fat", "Less starches"},
       {"Less sugar; Less fat;", "Less starches"},
       {"Less sugar; Less fat;", "Less starches"}},
      {Sign::Pulse, {"Less calories"}, {"Less calories", ""}, {"Less calories", ""}},
      {Sign::Pulse, {"No smoking"}, {"No smoking", ""}, {"No smoking", ""}},
      {Sign::Pulse,
       {"No smoking", "Less calories"},
       {"No smoking; Less calories", ""},
       {"No smoking; Less calories", ""}},
      {Sign::Pulse,
       {"Aerobic exercise", "No smoking"},
       {"Aerobic exercise; No smoking", ""},
       {"Aerobic exercise;", "No smoking"}},
      {Sign::Pulse,
       {"Aerobic exercise", "Less calories"},
       {"Aerobic exercise; Less calories", ""},
       {"Aerobic exercise;", "Less calories"}},
      {Sign::Pulse,
       {"Aerobic exercise", "No smoking", "Less calories"},
       {"Aerobic exercise; No smoking;", "Less calories"},
       {"Aerobic exercise;", "No smoking; Less calories"}},
      {Sign::Cholesterol,
       {"Exercise", "No smoking"},
       {"Exercise; No smoking", ""},
       {"Exercise; No smoking", ""}},
      {Sign::Cholesterol,
       {"Proper foods", "Exercise", "No smoking"},
       {"Proper foods; Exercise; No", "smoking"},
       {"Proper foods; Exercise; No", "smoking"}},
      {Sign::Triglyceride,
       {"Less sugar", "Less fat"},
       {"Less sugar; Less fat", ""},
       {"Less sugar; Less fat", ""}},
      {Sign::Triglyceride,
       {"Less sugar", "Less alcohol", "Less fat"},
       {"Less sugar; Less alcohol; Less", "fat"},
       {"Less sugar; Less alcohol;", "Less fat"}},
      {Sign::Flexibility, {"Stretching exercise"}, {"Stretching exercise", ""}, {"Stretching exercise", ""}},
      {Sign::Flexibility, {}, {"", ""}, {"", ""}},
  };
  for (const WrapCase& c : cases) {
    // The last need and the list's length label a failing case. back() must not be called on an
    // empty vector, so the case without needs gets its own word.
    const std::string what = c.needs.empty() ? "none" : std::string(c.needs.back());
    // The separator stays at the end of the first line when a need follows on the second, and the
    // space after it is dropped. The comparison is exact, so a trailing blank would fail.
    EXPECT_EQ(screenNeedLines(c.sign, c.needs), c.screen) << what << " " << c.needs.size();
    EXPECT_EQ(paperNeedLines(c.sign, c.needs), c.paper) << what << " " << c.needs.size();
    // Every line fits its column: 31 cells from column 49 (51 on the second
    // row) on the screen, 27 from column 53 (55) on paper.
    EXPECT_LE(c.screen.first.size(), 31u);
    // The two-column indent is not part of the string; the screen adds it when it draws the second
    // row, which leaves 31 - 2 = 29.
    EXPECT_LE(c.screen.second.size(), 29u);
    EXPECT_LE(c.paper.first.size(), 27u);
    // "No smoking; Less calories" has exactly 25 characters, so the paper's second line has no
    // room to spare.
    EXPECT_LE(c.paper.second.size(), 25u);
  }
}

}  // namespace
}  // namespace kov::estimate
