#pragma once
// A playback stream on one ALSA device that never makes the program wait:
// it is opened non-blocking, takes what fits into its small buffer and drops
// the rest, and gets over underruns by itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct _snd_pcm;  // ALSA's snd_pcm_t

namespace kov {

class AlsaOutput {
 public:
  static constexpr int kSampleRate = 48000;

  // nullptr when the device cannot be opened or set up, without a word on
  // stderr.
  static std::unique_ptr<AlsaOutput> open(const std::string& device);
  ~AlsaOutput();
  AlsaOutput(const AlsaOutput&) = delete;
  AlsaOutput& operator=(const AlsaOutput&) = delete;

  // How much sound the device holds ahead: the most a tone can sound of.
  double bufferSeconds() const { return static_cast<double>(bufferFrames_) / kSampleRate; }

  // Hands the device what fits of these mono samples now; the rest is lost.
  // After a device failure nothing is played any more.
  void play(std::span<const std::int16_t> samples);

 private:
  AlsaOutput(_snd_pcm* pcm, std::size_t bufferFrames)
      : pcm_(pcm), bufferFrames_(bufferFrames), leadInFrames_(std::min(kLeadInFrames, bufferFrames / 4)) {}
  // True when the stream can take samples again after `error`.
  bool recover(long error);
  void close();

  // Silence ahead of the first tone after the stream (re)starts, so that the
  // next tone arrives before the device runs dry even when a wait on the
  // clock ends a little late.
  static constexpr std::size_t kLeadInFrames = kSampleRate / 50;

  _snd_pcm* pcm_;
  std::size_t bufferFrames_;
  std::size_t leadInFrames_;
};

}  // namespace kov
