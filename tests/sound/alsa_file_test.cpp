// Tones through the real ALSA library, into a WAV file instead of a sound
// card: the test's own ALSA configuration makes the default device the
// "file" plugin over the "null" device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/sound/alsa_output.h"
#include "platform/sound/sound_speaker.h"
#include "platform/sound/square_wave.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;

// Waits for real, so the sound system drains as it would on a sound card.
class SteadyClock : public Clock {
 public:
  double now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void sleep(double seconds) override {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  std::uint32_t timeOfDaySeed() override { return 1; }
};

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};

std::uint32_t little(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

Wav readWav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Wav wav;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    ADD_FAILURE() << path << " is not a WAV file";
    return wav;
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = std::min<std::size_t>(little(bytes, at + 4, 4), bytes.size() - at - 8);
    if (id == "fmt ") {
      wav.channels = static_cast<int>(little(bytes, at + 10, 2));
      wav.rate = static_cast<int>(little(bytes, at + 12, 4));
      wav.bits = static_cast<int>(little(bytes, at + 22, 2));
    } else if (id == "data") {
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes.data() + at + 8, wav.samples.size() * 2);
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

// A stretch of the recording: a tone (no sample silent) or silence.
struct Stretch {
  bool sounding;
  std::size_t samples;
  int crossings;
};

std::vector<Stretch> stretches(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> found;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool sounding = samples[i] != 0;
    if (found.empty() || found.back().sounding != sounding) {
      found.push_back({sounding, 0, 0});
    } else if ((samples[i] < 0) != (samples[i - 1] < 0)) {
      ++found.back().crossings;
    }
    ++found.back().samples;
  }
  return found;
}

std::size_t samplesOf(double ticks, int rate) {
  return static_cast<std::size_t>(std::llround(ticks / 18.2 * rate));
}

double cyclesIn(const Stretch& s) {
  return (s.crossings + 1) / 2.0;
}

// Whether this process has the sound library mapped now.
bool soundLibraryMapped() {
  std::ifstream maps("/proc/self/maps");
  const std::string wanted = std::string("/") + AlsaOutput::systemLibrary();
  for (std::string line; std::getline(maps, line);) {
    if (line.find(wanted) != std::string::npos) return true;
  }
  return false;
}

class AlsaFile : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(config_) << "pcm.default {\n"
                              "  type file\n"
                              "  slave { pcm { type null } }\n"
                              "  file \""
                           << wavFile_.string()
                           << "\"\n"
                              "  format \"wav\"\n"
                              "}\n";
    ::setenv("ALSA_CONFIG_PATH", config_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("ALSA_CONFIG_PATH"); }

  HeadlessMachine hm;
  const fs::path config_ = hm.file("asound.conf");
  const fs::path wavFile_ = hm.file("tones.wav");
};

TEST_F(AlsaFile, TheGaugeRhythmSoundsWithItsFrequenciesAndLengths) {
  SteadyClock clock;
  int beeps = 0;
  testing::internal::CaptureStderr();
  auto speaker = makeSoundSpeaker(
      clock, [&] { ++beeps; }, "", true);
  // A plain step, then the stutter.
  speaker->tone(1500, 1);
  speaker->tone(kSilentGapHz, 0.9);
  for (int n = 5; n >= 1; --n) {
    speaker->tone(700, 1);
    speaker->tone(kSilentGapHz, n * 0.1);
  }
  speaker->beep();
  speaker.reset();  // closing the device completes the file
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(beeps, 1);

  const Wav wav = readWav(wavFile_);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  ASSERT_GT(wav.rate, 8000);
  auto found = stretches(wav.samples);
  // The stream may open with a moment of silence; the tones follow.
  ASSERT_FALSE(found.empty());
  if (!found.front().sounding) {
    EXPECT_LT(found.front().samples, static_cast<std::size_t>(wav.rate / 10));
    found.erase(found.begin());
  }
  ASSERT_EQ(found.size(), 12u);
  const int rate = wav.rate;
  EXPECT_TRUE(found[0].sounding);
  EXPECT_EQ(found[0].samples, samplesOf(1, rate));
  EXPECT_NEAR(cyclesIn(found[0]), 1500 / 18.2, 1.0);
  EXPECT_FALSE(found[1].sounding);
  EXPECT_EQ(found[1].samples, samplesOf(0.9, rate));
  for (int n = 5; n >= 1; --n) {
    const Stretch& tone = found[2 + 2 * (5 - n)];
    const Stretch& gap = found[3 + 2 * (5 - n)];
    EXPECT_TRUE(tone.sounding) << n;
    EXPECT_EQ(tone.samples, samplesOf(1, rate)) << n;
    EXPECT_NEAR(cyclesIn(tone), 700 / 18.2, 1.0) << n;
    EXPECT_FALSE(gap.sounding) << n;
    EXPECT_EQ(gap.samples, samplesOf(n * 0.1, rate)) << n;
  }
}

TEST_F(AlsaFile, WhatTheDeviceCannotTakeAtOnceIsDroppedAndTheClockStillWaitsItAll) {
  // The virtual clock does not wait, so every tone finds the device's buffer
  // as the previous one left it.
  headless::VirtualClock clock;
  auto speaker = makeSoundSpeaker(clock, {}, "", true);
  speaker->tone(700, 36.4);  // two seconds: far more than the buffer holds
  speaker->tone(1500, 1);
  EXPECT_NEAR(clock.now(), 2 + 1 / 18.2, 1e-9);
  speaker.reset();

  const Wav wav = readWav(wavFile_);
  auto found = stretches(wav.samples);
  if (!found.empty() && !found.front().sounding) found.erase(found.begin());
  ASSERT_EQ(found.size(), 1u);  // the two tones back to back
  const Stretch& both = found[0];
  EXPECT_GT(both.samples, samplesOf(1, wav.rate));
  EXPECT_LT(both.samples, static_cast<std::size_t>(wav.rate / 4));  // a quarter second at most
}

TEST_F(AlsaFile, TheLibraryIsLoadedAndTheDeviceOpenedAtTheFirstToneNotBefore) {
  headless::VirtualClock clock;
  int beeps = 0;
  auto speaker = makeSoundSpeaker(
      clock, [&beeps] { ++beeps; }, "", true);
  speaker->beep();  // the terminal's bell, not the sound device
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(soundLibraryMapped());
  EXPECT_FALSE(fs::exists(wavFile_));
  speaker->tone(1200, 1);
  EXPECT_TRUE(soundLibraryMapped());
  EXPECT_TRUE(fs::exists(wavFile_));
  speaker.reset();
  EXPECT_FALSE(soundLibraryMapped());  // unloaded with the speaker
}

TEST_F(AlsaFile, WithoutTheLibraryOrItsFunctionsOrADeviceThereIsNoStreamAndNotAWord) {
  struct Case {
    std::string library;
    std::string device;
  };
  for (const Case& c : {Case{"libasound-not-here.so.2", "default"},
                        Case{"libc.so.6", "default"},  // loads, but has none of the functions
                        Case{AlsaOutput::systemLibrary(), "no-such-device"}}) {
    testing::internal::CaptureStderr();
    const auto output = AlsaOutput::open(c.device, c.library);
    EXPECT_EQ(output, nullptr) << c.library;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.library;
    EXPECT_FALSE(soundLibraryMapped()) << c.library;  // a failed open keeps nothing loaded
    EXPECT_FALSE(fs::exists(wavFile_)) << c.library;
  }
}

TEST_F(AlsaFile, ASpeakerWithoutAStreamKeepsTheRhythmSilently) {
  headless::VirtualClock clock;
  testing::internal::CaptureStderr();
  auto speaker = makeSoundSpeaker(clock, {}, "no-such-device", true);
  speaker->tone(1200, 1);
  speaker->tone(kSilentGapHz, 0.9);
  speaker->tone(500, 1);
  EXPECT_NEAR(clock.now(), 2.9 / 18.2, 1e-9);
  speaker.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(wavFile_));
}

TEST_F(AlsaFile, NoSoundWhenSwitchedOffOrWhenTheWaitsAreScaledToNothing) {
  struct Case {
    std::string setting;
    bool realTime;
  };
  for (const Case& c : {Case{"off", true}, Case{"", false}}) {
    headless::VirtualClock clock;
    auto speaker = makeSoundSpeaker(clock, {}, c.setting, c.realTime);
    speaker->tone(1200, 1);
    speaker->tone(kSilentGapHz, 0.9);
    EXPECT_NEAR(clock.now(), 1.9 / 18.2, 1e-9) << c.setting;
    speaker.reset();
    EXPECT_FALSE(fs::exists(wavFile_)) << "'" << c.setting << "' " << c.realTime;
  }
}

}  // namespace
}  // namespace kov
