#include "platform/sound/alsa_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/loaded_library.h"

namespace kov {

// Each function as the sound library's header declares it, so that a call
// through the table is checked like a direct one.
struct AlsaOutput::Library {
  void* handle = nullptr;
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_get_params) getParams = nullptr;
  decltype(&snd_pcm_sw_params_malloc) swParamsMalloc = nullptr;
  decltype(&snd_pcm_sw_params_free) swParamsFree = nullptr;
  decltype(&snd_pcm_sw_params_current) swParamsCurrent = nullptr;
  decltype(&snd_pcm_sw_params_set_start_threshold) swParamsSetStartThreshold = nullptr;
  decltype(&snd_pcm_sw_params) swParams = nullptr;
  decltype(&snd_pcm_avail) avail = nullptr;
  decltype(&snd_pcm_state) state = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_resume) resume = nullptr;
  decltype(&snd_pcm_prepare) prepare = nullptr;
  decltype(&snd_config_update_free_global) freeConfig = nullptr;

  Library() = default;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  // The library keeps its configuration and a hold on itself until its
  // global configuration is freed; only then does closing unload it.
  ~Library() {
    if (freeConfig != nullptr) freeConfig();
    if (handle != nullptr) ::dlclose(handle);
  }
};

namespace {

// The buffer the device keeps: a tone of the suite is one tick (55 ms), and
// the sound must never lag far behind the screen.
constexpr unsigned kLatencyMicroseconds = 100000;

// nullptr when the library is missing or not the one the table expects.
// dlopen's and dlsym's reasons stay unread: they would only tell the user
// that the program plays no sound, which it does silently.
std::unique_ptr<AlsaOutput::Library> load(const std::string& name) {
  auto alsa = std::make_unique<AlsaOutput::Library>();
  alsa->handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (alsa->handle == nullptr) return nullptr;
  void* const h = alsa->handle;
  const bool complete =
      functionIn(h, "snd_lib_error_set_handler", alsa->setErrorHandler) &&
      functionIn(h, "snd_pcm_open", alsa->open) && functionIn(h, "snd_pcm_close", alsa->close) &&
      functionIn(h, "snd_pcm_set_params", alsa->setParams) &&
      functionIn(h, "snd_pcm_get_params", alsa->getParams) &&
      functionIn(h, "snd_pcm_sw_params_malloc", alsa->swParamsMalloc) &&
      functionIn(h, "snd_pcm_sw_params_free", alsa->swParamsFree) &&
      functionIn(h, "snd_pcm_sw_params_current", alsa->swParamsCurrent) &&
      functionIn(h, "snd_pcm_sw_params_set_start_threshold", alsa->swParamsSetStartThreshold) &&
      functionIn(h, "snd_pcm_sw_params", alsa->swParams) && functionIn(h, "snd_pcm_avail", alsa->avail) &&
      functionIn(h, "snd_pcm_state", alsa->state) && functionIn(h, "snd_pcm_writei", alsa->writei) &&
      functionIn(h, "snd_pcm_recover", alsa->recover) && functionIn(h, "snd_pcm_resume", alsa->resume) &&
      functionIn(h, "snd_pcm_prepare", alsa->prepare) &&
      functionIn(h, "snd_config_update_free_global", alsa->freeConfig);
  return complete ? std::move(alsa) : nullptr;
}

// ALSA reports its errors on stderr, over the screen; the speaker goes
// silent instead.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}

// By default a stream starts only once its buffer is nearly full; a lone
// beat must sound at once.
bool startOnFirstSample(const AlsaOutput::Library& alsa, snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* params = nullptr;
  if (alsa.swParamsMalloc(&params) < 0) return false;
  const bool done = alsa.swParamsCurrent(pcm, params) >= 0 &&
                    alsa.swParamsSetStartThreshold(pcm, params, 1) >= 0 && alsa.swParams(pcm, params) >= 0;
  alsa.swParamsFree(params);
  return done;
}

}  // namespace

const char* AlsaOutput::systemLibrary() {
  return KOV_ALSA_LIBRARY;
}

std::unique_ptr<AlsaOutput> AlsaOutput::open(const std::string& device, const std::string& library) {
  auto alsa = load(library);
  if (!alsa) return nullptr;
  alsa->setErrorHandler(&ignoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Non-blocking: opening a busy device must not hold up the start.
  if (alsa->open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (alsa->setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                      kLatencyMicroseconds) < 0 ||
      !startOnFirstSample(*alsa, pcm) || alsa->getParams(pcm, &bufferFrames, &periodFrames) < 0) {
    alsa->close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaOutput>(new AlsaOutput(std::move(alsa), pcm, bufferFrames));
}

AlsaOutput::AlsaOutput(std::unique_ptr<Library> library, snd_pcm_t* pcm, std::size_t bufferFrames)
    : alsa_(std::move(library)),
      pcm_(pcm),
      bufferFrames_(bufferFrames),
      leadInFrames_(std::min(kLeadInFrames, bufferFrames / 4)) {}

AlsaOutput::~AlsaOutput() {
  close();
}

void AlsaOutput::close() {
  if (pcm_ != nullptr) alsa_->close(pcm_);
  pcm_ = nullptr;
}

void AlsaOutput::play(std::span<const std::int16_t> samples) {
  if (pcm_ == nullptr || samples.empty()) return;
  // Two rounds: the stream may have run dry while the program waited for a
  // key, which shows only when it is asked for room or written to.
  for (int round = 0; round < 2 && pcm_ != nullptr; ++round) {
    const snd_pcm_sframes_t room = alsa_->avail(pcm_);
    if (room < 0) {
      if (!recover(room)) return;
      continue;
    }
    std::vector<std::int16_t> frames;
    if (alsa_->state(pcm_) == SND_PCM_STATE_PREPARED) frames.assign(leadInFrames_, 0);
    frames.insert(frames.end(), samples.begin(), samples.end());
    const auto count = std::min(frames.size(), static_cast<std::size_t>(room));
    if (count == 0) return;
    const snd_pcm_sframes_t written = alsa_->writei(pcm_, frames.data(), count);
    if (written >= 0 || !recover(written)) return;
  }
}

bool AlsaOutput::recover(long error) {
  switch (error) {
    case -EAGAIN:  // no room now: this tone is dropped
      return false;
    case -EPIPE:  // underrun
      if (alsa_->recover(pcm_, static_cast<int>(error), 1) >= 0) return true;
      break;
    case -ESTRPIPE:  // the machine was suspended
      // Only one try to resume: waiting for it would stall the program.
      if (alsa_->resume(pcm_) == -EAGAIN) return false;
      if (alsa_->prepare(pcm_) >= 0) return true;
      break;
    case -EBADFD:  // the stream was stopped
      if (alsa_->prepare(pcm_) >= 0) return true;
      break;
    default:
      break;
  }
  // The device is gone (unplugged, sound server ended): silence from now on.
  close();
  return false;
}

}  // namespace kov
