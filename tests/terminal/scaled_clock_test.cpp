#include "platform/terminal/scaled_clock.h"

#include <gtest/gtest.h>

namespace kov::terminal {
namespace {

using std::chrono::nanoseconds;

struct CountingPresenter : Presenter {
  void present() override { ++count; }
  int count = 0;
};

TEST(ScaledClock, RealDurationOfAWait) {
  CountingPresenter presenter;
  struct Case {
    double scale, seconds;
    nanoseconds real;
  };
  const Case cases[] = {
      {1.0, 2.5, nanoseconds{2'500'000'000}},
      {0.1, 3.0, nanoseconds{300'000'000}},
      {2.0, 0.25, nanoseconds{500'000'000}},
      {0.0, 10.0, nanoseconds{0}},  // no waiting at all
      {1.0, 0.0, nanoseconds{0}},
      {1.0, -1.0, nanoseconds{0}},
      // absurd waits stay representable instead of overflowing
      {1.0, 1e300, nanoseconds{1'000'000'000'000'000'000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledClock(c.scale, presenter).realDuration(c.seconds), c.real)
        << c.scale << " x " << c.seconds;
  }
}

TEST(ScaledClock, AtScaleZeroSkippedWaitsStillCount) {
  // A program that measures how long its waits took must see them, or a
  // "wait until 5 s have passed" loop would never end.
  CountingPresenter presenter;
  ScaledClock clock(0.0, presenter);
  const double start = clock.now();
  clock.sleep(5.0);
  clock.sleep(-3.0);  // nothing to skip
  clock.skipped(2.0);
  EXPECT_GE(clock.now() - start, 7.0);
  EXPECT_GE(presenter.count, 1) << "the screen is shown whenever the program waits";
}

TEST(ScaledClock, NowNeverGoesBack) {
  CountingPresenter presenter;
  for (const double scale : {0.0, 0.001, 1.0}) {
    ScaledClock clock(scale, presenter);
    double last = clock.now();
    for (int k = 0; k < 1000; ++k) {
      const double now = clock.now();
      ASSERT_GE(now, last) << "scale " << scale;
      last = now;
    }
  }
}

}  // namespace
}  // namespace kov::terminal
