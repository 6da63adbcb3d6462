#pragma once
// The sound of a speaker tone as samples: the PC speaker only knows a square
// wave of one frequency, switched on for a number of clock ticks.
#include <cstdint>
#include <vector>

namespace kov {

// The frequency the suite plays for a silent gap: far above hearing.
inline constexpr int kSilentGapHz = 32000;

// A tone of `hz` for `ticks` clock ticks (18.2 a second) as mono signed 16-bit
// samples at `sampleRate`: a square wave, or silence of the same length for
// the silent gap and for any frequency the rate cannot carry.
std::vector<std::int16_t> squareWave(int hz, double ticks, int sampleRate);

}  // namespace kov
