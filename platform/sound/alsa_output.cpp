#include "platform/sound/alsa_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace kov {

namespace {

// The buffer the device keeps: a tone of the suite is one tick (55 ms), and
// the sound must never lag far behind the screen.
constexpr unsigned kLatencyMicroseconds = 100000;

// ALSA reports its errors on stderr, over the screen; the speaker goes
// silent instead.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

// By default a stream starts only once its buffer is nearly full; a lone
// beat must sound at once.
bool startOnFirstSample(snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* params = nullptr;
  if (snd_pcm_sw_params_malloc(&params) < 0) return false;
  const bool done = snd_pcm_sw_params_current(pcm, params) >= 0 &&
                    snd_pcm_sw_params_set_start_threshold(pcm, params, 1) >= 0 &&
                    snd_pcm_sw_params(pcm, params) >= 0;
  snd_pcm_sw_params_free(params);
  return done;
}

}  // namespace

std::unique_ptr<AlsaOutput> AlsaOutput::open(const std::string& device) {
  snd_lib_error_set_handler(&ignoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Non-blocking: opening a busy device must not hold up the start.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                         kLatencyMicroseconds) < 0 ||
      !startOnFirstSample(pcm) || snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaOutput>(new AlsaOutput(pcm, bufferFrames));
}

AlsaOutput::~AlsaOutput() {
  close();
}

void AlsaOutput::close() {
  if (pcm_ != nullptr) snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

void AlsaOutput::play(std::span<const std::int16_t> samples) {
  if (pcm_ == nullptr || samples.empty()) return;
  // Two rounds: the stream may have run dry while the program waited for a
  // key, which shows only when it is asked for room or written to.
  for (int round = 0; round < 2 && pcm_ != nullptr; ++round) {
    const snd_pcm_sframes_t room = snd_pcm_avail(pcm_);
    if (room < 0) {
      if (!recover(room)) return;
      continue;
    }
    std::vector<std::int16_t> frames;
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) frames.assign(leadInFrames_, 0);
    frames.insert(frames.end(), samples.begin(), samples.end());
    const auto count = std::min(frames.size(), static_cast<std::size_t>(room));
    if (count == 0) return;
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, frames.data(), count);
    if (written >= 0 || !recover(written)) return;
  }
}

bool AlsaOutput::recover(long error) {
  switch (error) {
    case -EAGAIN:  // no room now: this tone is dropped
      return false;
    case -EPIPE:  // underrun
      if (snd_pcm_recover(pcm_, static_cast<int>(error), 1) >= 0) return true;
      break;
    case -ESTRPIPE:  // the machine was suspended
      // Only one try to resume: waiting for it would stall the program.
      if (snd_pcm_resume(pcm_) == -EAGAIN) return false;
      if (snd_pcm_prepare(pcm_) >= 0) return true;
      break;
    case -EBADFD:  // the stream was stopped
      if (snd_pcm_prepare(pcm_) >= 0) return true;
      break;
    default:
      break;
  }
  // The device is gone (unplugged, sound server ended): silence from now on.
  close();
  return false;
}

}  // namespace kov
