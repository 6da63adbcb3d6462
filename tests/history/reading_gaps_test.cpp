// Where the readings have a gap that a chart must not draw across.
#include "history/reading_gaps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kov::history {
namespace {

TEST(ReadingGaps, AGapIsFarLongerThanTheUsualStepOrAMonthBeyondIt) {
  struct Case {
    std::string what;
    std::vector<int> days;
    std::vector<std::size_t> gaps;
  };
  const std::vector<Case> cases = {
      {"no readings", {}, {}},
      {"one reading", {100}, {}},
      {"two readings far apart: nothing to compare with", {0, 700}, {}},
      {"one day, morning and evening", {5, 5, 5}, {}},
      {"daily", {0, 1, 2, 3, 4}, {}},
      {"daily, three days missed: three times the usual is no gap", {0, 1, 2, 5, 6}, {}},
      {"daily, then four days: the step of four is one", {0, 1, 2, 6, 7}, {3}},
      {"morning and evening do not make the usual step nothing", {0, 0, 1, 1, 2, 2, 9, 9}, {6}},
      {"weekly, with a 23-month gap", {0, 7, 14, 21, 721, 728, 735}, {4}},
      {"every two weeks, then 43 days", {0, 14, 28, 42, 85, 99}, {4}},
      {"every 20 days, then 51: a month beyond the usual", {0, 20, 40, 60, 111, 131}, {4}},
      {"every 20 days, then 50", {0, 20, 40, 60, 110, 130}, {}},
      {"monthly, months of 28 to 31 days", {0, 31, 59, 90, 120, 151}, {}},
      {"monthly, then a quarter", {0, 31, 59, 90, 182, 212}, {4}},
      {"one long gap among three readings", {0, 1, 700}, {2}},
      {"a gap at either end", {0, 40, 41, 42, 43, 44, 90}, {1, 6}},
      {"two gaps", {0, 1, 2, 30, 31, 32, 80, 81}, {3, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(gapsBefore(c.days), c.gaps) << c.what;
}

TEST(ReadingGaps, TheUsualStepIsTheLowerMedianOfTheDifferentDays) {
  const std::vector<int> evenCount{0, 2, 12};  // steps 2 and 10: the lower is the usual
  EXPECT_EQ(usualSpacing(evenCount), 2);
  const std::vector<int> sameDay{3, 3};
  EXPECT_FALSE(usualSpacing(sameDay));
  // The limits themselves: more than three times, more than a month beyond.
  EXPECT_FALSE(isGap(3, 1));
  EXPECT_TRUE(isGap(4, 1));
  EXPECT_FALSE(isGap(60, 30));
  EXPECT_TRUE(isGap(61, 30));
}

}  // namespace
}  // namespace kov::history
