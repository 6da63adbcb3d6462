#include "platform/sound/square_wave.h"

#include <cmath>

#include "platform/devices.h"

namespace kov {

namespace {
// A quarter of full scale: a square wave is loud for its level.
constexpr std::int16_t kAmplitude = 8192;
}  // namespace

std::vector<std::int16_t> squareWave(int hz, double ticks, int sampleRate) {
  if (!(ticks > 0) || sampleRate <= 0) return {};
  const auto count = static_cast<std::size_t>(std::llround(ticks / Clock::kTicksPerSecond * sampleRate));
  std::vector<std::int16_t> samples(count, 0);
  const std::int64_t rate = sampleRate;
  if (hz <= 0 || hz == kSilentGapHz || 2 * std::int64_t{hz} > rate) return samples;
  // The phase counts in 1/rate of a cycle, so every half-cycle is as long as
  // the rate allows and no rounding builds up over the tone.
  std::int64_t phase = 0;
  for (auto& sample : samples) {
    sample = 2 * phase < rate ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase += hz;
    if (phase >= rate) phase -= rate;
  }
  return samples;
}

}  // namespace kov
