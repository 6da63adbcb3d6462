#include "history/bp_category.h"

#include <gtest/gtest.h>

namespace kov::history {
namespace {

TEST(BpCategory, TheHigherOfTheTwoBandsCounts) {
  struct Case {
    double systolic, diastolic;
    BpCategory category;
  };
  const Case cases[] = {
      {119, 79, BpCategory::Normal}, {120, 79, BpCategory::Elevated}, {129, 79, BpCategory::Elevated},
      {130, 70, BpCategory::Stage1}, {118, 80, BpCategory::Stage1},   {125, 89, BpCategory::Stage1},
      {140, 70, BpCategory::Stage2}, {118, 90, BpCategory::Stage2},   {180, 120, BpCategory::Stage2},
      {181, 80, BpCategory::Crisis}, {150, 121, BpCategory::Crisis},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifyBloodPressure(c.systolic, c.diastolic), c.category) << c.systolic << "/" << c.diastolic;
  }
}

TEST(BpCategory, AMissingOrZeroValueIsNotClassified) {
  // EXPECT_FALSE passes on an empty result alone.
  EXPECT_FALSE(classifyBloodPressure(std::nullopt, 80));
  EXPECT_FALSE(classifyBloodPressure(120, std::nullopt));
  EXPECT_FALSE(classifyBloodPressure(0, 80));
  EXPECT_EQ(categoryName(BpCategory::Stage1), "Stage 1");
}

}  // namespace
}  // namespace kov::history
