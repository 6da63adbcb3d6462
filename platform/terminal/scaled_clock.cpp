#include "platform/terminal/scaled_clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace kov::terminal {

ScaledClock::ScaledClock(double scale, Presenter& presenter)
    : scale_(scale), presenter_(presenter), start_(std::chrono::steady_clock::now()) {}

double ScaledClock::now() {
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  return scale_ > 0.0 ? real / scale_ : real + skipped_;
}

std::chrono::nanoseconds ScaledClock::realDuration(double seconds) const {
  if (!(seconds > 0.0) || scale_ == 0.0) return std::chrono::nanoseconds{0};
  constexpr double kLongest = 1e9;  // seconds, some thirty years: keeps the count in range
  return std::chrono::nanoseconds{
      static_cast<std::int64_t>(std::llround(std::min(seconds * scale_, kLongest) * 1e9))};
}

void ScaledClock::skipped(double seconds) {
  if (scale_ == 0.0 && seconds > 0.0) skipped_ += seconds;
}

void ScaledClock::sleep(double seconds) {
  presenter_.present();
  if (scale_ == 0.0) {
    skipped(seconds);
    return;
  }
  const auto duration = realDuration(seconds);
  if (duration.count() <= 0) return;
  // An absolute deadline, so that a resize redrawn meanwhile does not stretch it.
  presenter_.sleepUntil(std::chrono::steady_clock::now() + duration);
}

std::uint32_t ScaledClock::timeOfDaySeed() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // Like the PC's tick count since midnight: what the seed depends on.
  const double seconds =
      local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
  return static_cast<std::uint32_t>(seconds * kTicksPerSecond);
}

}  // namespace kov::terminal
