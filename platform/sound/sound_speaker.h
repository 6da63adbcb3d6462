#pragma once
// The speaker of the terminal machine: tones through the system's sound
// library (ALSA, which reaches PulseAudio or PipeWire through its default
// device), timed on the clock whatever the sound system does.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/devices.h"

namespace kov {

// `audioSetting` is the value of KOV_AUDIO: "" for the default device, "off"
// for no sound, or the name of an ALSA device. `beep` sounds the warning beep
// (the terminal bell). `realTime` is false when the clock's waits are scaled
// to nothing, where playing sound would be pointless.
//
// The device is opened at the first tone, not before. The speaker never
// fails and never says anything: without a device, or when
// the device goes away, it stays silent with the same timing. Each tone
// waits exactly its length on `clock`; what the sound system cannot take at
// once is dropped, never queued.
std::unique_ptr<Speaker> makeSoundSpeaker(Clock& clock, std::function<void()> beep,
                                          std::string_view audioSetting, bool realTime);

}  // namespace kov
