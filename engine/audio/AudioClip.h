#pragma once
// AudioClip: mono 16-bit PCM samples. The game's clips are synthesised at start-up.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static AudioClipPtr Make(std::string name, std::vector<int16_t> samples, int sampleRate = kSampleRate);
  /// A steady electric drill whine that loops without a click (whole periods); one shared copy per length.
  static AudioClipPtr DrillWhine(float seconds = 1.f);
  /// A short interface click.
  static AudioClipPtr Click();
  /// A rising major arpeggio for a won level.
  static AudioClipPtr WinJingle();

  /// The same, made afresh (the shortcuts above share one copy per process).
  static AudioClipPtr SynthDrillWhine(float seconds);
  static AudioClipPtr SynthClick();
  static AudioClipPtr SynthWinJingle();

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  int samples() const { return static_cast<int>(data_.size()); }
  float length() const { return sampleRate_ > 0 ? static_cast<float>(data_.size()) / sampleRate_ : 0.f; }
  const std::vector<int16_t>& data() const { return data_; }

  /// The samples as the mixer plays them (at the device's rate: the same ones, or a resampled
  /// copy made on first play); null when there are none. Device use.
  const AudioChunk* mixerChunk() const;

 private:
  std::string name_;
  std::vector<int16_t> data_;
  int sampleRate_;
  mutable AudioChunk chunk_;
  mutable std::vector<int16_t> resampled_;
};

}  // namespace engine
