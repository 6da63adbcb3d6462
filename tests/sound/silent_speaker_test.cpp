// The speaker on a machine without a sound device, or with sound off: the
// same rhythm, no sound and not a word on the screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_machine.h"
#include "platform/sound/sound_speaker.h"
#include "platform/sound/square_wave.h"

namespace kov {
namespace {

using headless::VirtualClock;

TEST(SilentSpeaker, KeepsTheRhythmWithoutADeviceAndSaysNothing) {
  for (const std::string setting : {"kov-no-such-device", "off", "OFF"}) {
    VirtualClock clock;
    int beeps = 0;
    testing::internal::CaptureStderr();
    auto speaker = makeSoundSpeaker(
        clock, [&] { ++beeps; }, setting, true);
    // A plain step of the gauge, then a stutter.
    speaker->tone(1500, 1);
    speaker->tone(kSilentGapHz, 0.9);
    EXPECT_NEAR(clock.now(), 1.9 / 18.2, 1e-9) << setting;
    for (int n = 5; n >= 1; --n) {
      speaker->tone(700, 1);
      speaker->tone(kSilentGapHz, n * 0.1);
    }
    EXPECT_NEAR(clock.now(), (1.9 + 6.5) / 18.2, 1e-9) << setting;
    speaker->beep();
    speaker->beep();
    speaker.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << setting;
    EXPECT_EQ(beeps, 2) << setting;
    EXPECT_NEAR(clock.now(), 8.4 / 18.2, 1e-9) << setting;  // the beep takes no time of the clock
  }
}

TEST(SilentSpeaker, WithoutBeepTheWarningIsQuiet) {
  VirtualClock clock;
  auto speaker = makeSoundSpeaker(clock, {}, "off", true);
  speaker->beep();
  speaker->tone(1200, 18.2);
  EXPECT_DOUBLE_EQ(clock.now(), 1.0);
}

}  // namespace
}  // namespace kov
