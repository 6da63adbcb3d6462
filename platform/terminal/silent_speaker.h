#pragma once
// A speaker without sound: tones take their time, so melodies and pauses
// keep their rhythm; the warning beep is the terminal's bell.
#include "platform/devices.h"
#include "platform/terminal/presenter.h"

namespace kov::terminal {

class SilentSpeaker : public Speaker {
 public:
  SilentSpeaker(Clock& clock, Presenter& presenter) : clock_(clock), presenter_(presenter) {}
  void tone(int hz, double ticks) override;
  void beep() override;

 private:
  Clock& clock_;
  Presenter& presenter_;
};

}  // namespace kov::terminal
