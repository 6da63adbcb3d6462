#pragma once
// The estimate program's own record: the suite it runs in, the estimate
// state its screens share, and the gauge level the report marks.
#include "core/suite.h"
#include "estimate/estimate_state.h"

namespace kov::estimate {

struct Estimate {
  explicit Estimate(Suite& inSuite) : suite(inSuite) {}
  Suite& suite;
  EstimateState state;
  int gaugeLevel = 0;  // left by the gauge for the member's band
};

}  // namespace kov::estimate
