// The headless machine keeps its promises to the tests.
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "platform/keys.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

TEST(Headless, KeysArriveInOrderAtTheirTimesAndTheRunEndsWhenTheyRunOut) {
  HeadlessMachine hm;
  // Typed keys without a time are there from the start, so both are read at 0.0. Reading F2 then
  // moves the clock on to 10.0.
  hm.keyboard.type("ab");
  hm.keyboard.press(keys::F2, 10.0);
  std::vector<std::string> seen;
  std::vector<double> times;
  // The loop has no exit of its own: the readKey after the last key does not return, and run
  // reports that as KeysExhausted.
  const RunResult result = hm.run([&](Machine& m) {
    for (;;) {
      seen.push_back(m.keyboard.readKey());
      times.push_back(m.clock.now());
    }
    return 0;
  });
  EXPECT_EQ(result.end, RunResult::End::KeysExhausted);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", keys::F2}));
  EXPECT_EQ(times, (std::vector<double>{0.0, 0.0, 10.0}));
}

TEST(Headless, PollSeesOnlyKeysThatHaveArrived) {
  HeadlessMachine hm;
  hm.keyboard.press("x", 2.0);
  EXPECT_EQ(hm.keyboard.poll(), "");
  // A wait that ends without a key uses up its whole time, which takes the clock to 1.0.
  EXPECT_FALSE(hm.keyboard.waitForKey(1.0));
  EXPECT_DOUBLE_EQ(hm.clock.now(), 1.0);
  // This wait could last until 6.0 but stops as soon as "x" arrives at 2.0.
  EXPECT_TRUE(hm.keyboard.waitForKey(5.0));
  EXPECT_DOUBLE_EQ(hm.clock.now(), 2.0);
  EXPECT_EQ(hm.keyboard.poll(), "x");
}

TEST(Headless, TonesTakeTheirTimeAndProgramStartsEndTheRun) {
  HeadlessMachine hm;
  const RunResult result = hm.run([](Machine& m) -> int {
    m.speaker.tone(1500, 18.2);
    m.speaker.beep();
    m.launcher.replaceWith("vorn");
    return 0;
  });
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
  ASSERT_EQ(hm.speaker.tones.size(), 1u);
  // The tone of length 18.2 moves the clock on by 1.0, so the beep right after it is recorded at
  // 1.0.
  EXPECT_DOUBLE_EQ(hm.speaker.beeps.at(0), 1.0);
}

}  // namespace
}  // namespace kov
