// The speaker of a build with the sound library: tones through ALSA.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/sound/alsa_output.h"
#include "platform/sound/silent_speaker.h"
#include "platform/sound/sound_speaker.h"
#include "platform/sound/square_wave.h"

namespace kov {

namespace {

// Opens the device at the first tone: most runs play none, and opening
// probes every sound card of the machine.
class AlsaSpeaker : public Speaker {
 public:
  AlsaSpeaker(Clock& clock, std::function<void()> beep, std::string device)
      : clock_(clock), beep_(std::move(beep)), device_(std::move(device)) {}

  // The sound goes out first without waiting; the wait on the clock alone
  // sets the rhythm. More than the device holds could never be played.
  void tone(int hz, double ticks) override {
    if (!tried_) {
      tried_ = true;
      output_ = AlsaOutput::open(device_);
    }
    if (output_) {
      const double playable = std::min(ticks, output_->bufferSeconds() * Clock::kTicksPerSecond);
      output_->play(squareWave(hz, playable, AlsaOutput::kSampleRate));
    }
    clock_.sleep(ticks / Clock::kTicksPerSecond);
  }

  void beep() override {
    if (beep_) beep_();
  }

 private:
  Clock& clock_;
  std::function<void()> beep_;
  std::string device_;
  bool tried_ = false;
  std::unique_ptr<AlsaOutput> output_;  // none: no device, silent with the same timing
};

bool isOff(std::string_view setting) {
  if (setting.size() != 3) return false;
  std::string lower;
  for (const char c : setting) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "off";
}

}  // namespace

std::unique_ptr<Speaker> makeSoundSpeaker(Clock& clock, std::function<void()> beep,
                                          std::string_view audioSetting, bool realTime) {
  if (realTime && !isOff(audioSetting)) {
    const std::string device = audioSetting.empty() ? "default" : std::string(audioSetting);
    return std::make_unique<AlsaSpeaker>(clock, std::move(beep), device);
  }
  return std::make_unique<SilentSpeaker>(clock, std::move(beep));
}

}  // namespace kov
