#include "platform/terminal/time_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kov::terminal {
namespace {

TEST(TimeScale, ParsesNonNegativeDecimals) {
  struct Case {
    const char* value;
    double scale;
  };
  const Case cases[] = {
      {"1", 1.0},
      {"0", 0.0},
      {"0.0", 0.0},
      {"-0", 0.0},
      {"0.25", 0.25},
      {"2", 2.0},
      {"10.5", 10.5},
      {".5", 0.5},
      {"1e-2", 0.01},
      // anything else means real time
      {"", 1.0},
      {"-1", 1.0},
      {"-0.5", 1.0},
      {"abc", 1.0},
      {"0.5s", 1.0},
      {" 0.5", 1.0},
      {"0.5 ", 1.0},
      {"0,5", 1.0},
      {"inf", 1.0},
      {"nan", 1.0},
      {"1e999", 1.0},
      {"0x10", 1.0},
      {"+2", 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseTimeScale(c.value), c.scale) << '"' << c.value << '"';
  EXPECT_DOUBLE_EQ(parseTimeScale(nullptr), 1.0);
  EXPECT_FALSE(std::signbit(parseTimeScale("-0")));
}

}  // namespace
}  // namespace kov::terminal
