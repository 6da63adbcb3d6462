#pragma once
// A playback stream on one ALSA device that never makes the program wait:
// it is opened non-blocking, takes what fits into its small buffer and drops
// the rest, and gets over underruns by itself.
//
// The sound library is loaded when the stream is opened, not linked: most
// runs play no tone, and every start would pay for mapping it.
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

  // The sound library the build was made against (its soname).
  static const char* systemLibrary();

  // nullptr when `library` cannot be loaded or lacks a function the stream
  // needs, or when the device cannot be opened or set up, without a word on
  // stderr.
  static std::unique_ptr<AlsaOutput> open(const std::string& device,
                                          const std::string& library = systemLibrary());
  ~AlsaOutput();
  AlsaOutput(const AlsaOutput&) = delete;
  AlsaOutput& operator=(const AlsaOutput&) = delete;

  // How much sound the device holds ahead: the most a tone can sound of.
  double bufferSeconds() const { return static_cast<double>(bufferFrames_) / kSampleRate; }

  // Hands the device what fits of these mono samples now; the rest is lost.
  // After a device failure nothing is played any more.
  void play(std::span<const std::int16_t> samples);

  // The loaded library and the functions of it the stream calls.
  struct Library;

 private:
  AlsaOutput(std::unique_ptr<Library> library, _snd_pcm* pcm, std::size_t bufferFrames);
  // True when the stream can take samples again after `error`.
  bool recover(long error);
  void close();

  // Silence ahead of the first tone after the stream (re)starts, so that the
  // next tone arrives before the device runs dry even when a wait on the
  // clock ends a little late.
  static constexpr std::size_t kLeadInFrames = kSampleRate / 50;

  std::unique_ptr<Library> alsa_;  // unloaded only after the stream is closed
  _snd_pcm* pcm_;
  std::size_t bufferFrames_;
  std::size_t leadInFrames_;
};

}  // namespace kov
