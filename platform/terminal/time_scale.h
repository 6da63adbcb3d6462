#pragma once
// KOV_TIME_SCALE: how many real seconds one second of the suite's waiting
// lasts. 0.1 runs the waits ten times faster, 0 skips them.

namespace kov::terminal {

// A non-negative decimal ("0.25", "2", "0"); anything else, or no value, is 1.
double parseTimeScale(const char* value);

}  // namespace kov::terminal
