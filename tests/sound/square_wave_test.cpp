// The samples of a speaker tone.
#include "platform/sound/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kov {
namespace {

// Judges squareWave by sample counts and sign changes instead of a stored waveform. Length must
// follow ticks (1/18.2 second each) and rate, crossings must fit the frequency, and gaps or
// frequencies out of range must still come out at full length, all zeros.
constexpr int kRate = 48000;

// Sign changes between neighbouring samples: two per cycle.
int crossings(const std::vector<std::int16_t>& samples) {
  int count = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i] < 0) != (samples[i - 1] < 0)) ++count;
  }
  return count;
}

TEST(SquareWave, EachToneOfTheSuiteAtOneTick) {
  const double seconds = 1 / 18.2;
  for (const int hz : {500, 700, 1200, 1500}) {
    const auto wave = squareWave(hz, 1, kRate);
    EXPECT_EQ(wave.size(), 2637u) << hz;  // 48000 / 18.2, rounded
    // One tick seldom holds whole cycles: 700 Hz gives 700 / 18.2 = 38.46, so the count may be off
    // by up to one.
    EXPECT_NEAR(crossings(wave) / 2.0, hz * seconds, 1.0) << hz;
    // Half of the time up, half down, with no silent samples.
    const auto up = std::count_if(wave.begin(), wave.end(), [](std::int16_t s) { return s > 0; });
    const auto down = std::count_if(wave.begin(), wave.end(), [](std::int16_t s) { return s < 0; });
    // A zero sample is in neither count, so a single silent one makes the sum fall short.
    EXPECT_EQ(up + down, static_cast<long>(wave.size())) << hz;
    EXPECT_NEAR(static_cast<double>(up) / static_cast<double>(wave.size()), 0.5, 0.02) << hz;
    // Loud enough to hear, far from clipping.
    EXPECT_GT(*std::max_element(wave.begin(), wave.end()), 2000) << hz;
    EXPECT_LT(*std::max_element(wave.begin(), wave.end()), 32767) << hz;
  }
}

TEST(SquareWave, TheSilentGapIsSilenceOfItsLength) {
  for (const double ticks : {0.9, 0.5, 0.1, 1.0}) {
    const auto gap = squareWave(kSilentGapHz, ticks, kRate);
    EXPECT_EQ(gap.size(), static_cast<std::size_t>(std::llround(ticks / 18.2 * kRate))) << ticks;
    EXPECT_TRUE(std::all_of(gap.begin(), gap.end(), [](std::int16_t s) { return s == 0; })) << ticks;
  }
}

TEST(SquareWave, LengthFollowsTheTicksAndTheRate) {
  struct Case {
    int hz;
    double ticks;
    int rate;
    std::size_t samples;
  };
  // Lengths round to the nearest sample: 0.5 ticks is 1318.68, so 1319. Zero or negative ticks
  // give an empty wave.
  for (const Case& c :
       {Case{700, 0.5, 48000, 1319}, Case{700, 0.1, 48000, 264}, Case{1500, 18.2, 48000, 48000},
        Case{1500, 1, 44100, 2423}, Case{1200, 0, 48000, 0}, Case{1200, -1, 48000, 0}}) {
    EXPECT_EQ(squareWave(c.hz, c.ticks, c.rate).size(), c.samples) << c.hz << " Hz " << c.ticks << " ticks";
  }
  // A whole second of 1500 Hz holds exactly 1500 cycles.
  EXPECT_EQ(crossings(squareWave(1500, 18.2, 48000)), 2 * 1500 - 1);
}

TEST(SquareWave, FrequenciesTheRateCannotCarryAreSilent) {
  // 24001 is just past half of 48000, where a cycle no longer gets two samples; the length stays,
  // so the rhythm holds.
  for (const int hz : {0, -5, 24001, 40000}) {
    const auto wave = squareWave(hz, 1, kRate);
    EXPECT_EQ(wave.size(), 2637u) << hz;
    EXPECT_TRUE(std::all_of(wave.begin(), wave.end(), [](std::int16_t s) { return s == 0; })) << hz;
  }
}

}  // namespace
}  // namespace kov
