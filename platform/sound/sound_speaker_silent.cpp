// The speaker of a build without the sound library: always silent.
#include "platform/sound/silent_speaker.h"
#include "platform/sound/sound_speaker.h"

namespace kov {

std::unique_ptr<Speaker> makeSoundSpeaker(Clock& clock, std::function<void()> beep,
                                          std::string_view /*audioSetting*/, bool /*realTime*/) {
  return std::make_unique<SilentSpeaker>(clock, std::move(beep));
}

}  // namespace kov
