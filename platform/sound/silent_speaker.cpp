/*
 * Turns ticks into seconds of clock sleep; an empty beep callback is skipped.
 */
#include "platform/sound/silent_speaker.h"

namespace kov {

void SilentSpeaker::tone(int /*hz*/, double ticks) {
  clock_.sleep(ticks / Clock::kTicksPerSecond);
}

void SilentSpeaker::beep() {
  if (beep_) beep_();
}

}  // namespace kov
