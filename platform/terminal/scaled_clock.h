#pragma once
// The real clock, running KOV_TIME_SCALE times slower or faster. The suite's
// seconds pass at 1 / scale the real rate, so a program that measures how
// long its own waits took gets the figures it asked for. At scale 0 waits
// are skipped: the clock then runs at the real rate plus every wait skipped.
#include <chrono>
#include <cstdint>

#include "platform/devices.h"
#include "platform/terminal/presenter.h"

namespace kov::terminal {

class ScaledClock : public Clock {
 public:
  ScaledClock(double scale, Presenter& presenter);

  double now() override;
  void sleep(double seconds) override;
  std::uint32_t timeOfDaySeed() override;

  double scale() const { return scale_; }
  // Real time a wait of `seconds` of the suite's time takes.
  std::chrono::nanoseconds realDuration(double seconds) const;
  // A wait of `seconds` that was skipped (scale 0) still counts.
  void skipped(double seconds);

 private:
  double scale_;
  Presenter& presenter_;
  std::chrono::steady_clock::time_point start_;
  double skipped_ = 0.0;
};

}  // namespace kov::terminal
