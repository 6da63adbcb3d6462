#pragma once
// A speaker that keeps the rhythm of the tones without a sound: each tone is
// its length waited on the clock. The speaker of a machine without a sound
// device, or with sound switched off.
#include <functional>

#include "platform/devices.h"

namespace kov {

class SilentSpeaker : public Speaker {
 public:
  SilentSpeaker(Clock& clock, std::function<void()> beep) : clock_(clock), beep_(std::move(beep)) {}
  void tone(int hz, double ticks) override;
  void beep() override;

 private:
  Clock& clock_;
  std::function<void()> beep_;
};

}  // namespace kov
