#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {

constexpr float kTau = 6.28318530718f;

int16_t ToSample(float v) { return static_cast<int16_t>(std::lround(std::fmax(-1.f, std::fmin(1.f, v)) * 32767.f)); }

// Synthesised clips are made once per process and shared: every scene reload equips a tool and
// builds the sound catalogue again. Never destroyed (the device may still play them at exit);
// reachable, so not a leak.
template <typename Make>
AudioClipPtr Cached(const std::string& key, Make make) {
  static auto* cache = new std::map<std::string, AudioClipPtr>();
  auto& slot = (*cache)[key];
  if (!slot) slot = make();
  return slot;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), data_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

AudioClip::~AudioClip() {
  if (chunk_.samples) AudioDevice::Release(&chunk_);  // halts channels still playing it before the samples go
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<int16_t> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

AudioClipPtr AudioClip::DrillWhine(float seconds) {
  return Cached("drill_whine/" + std::to_string(seconds), [seconds] { return SynthDrillWhine(seconds); });
}

AudioClipPtr AudioClip::SynthDrillWhine(float seconds) {
  // Base 220 Hz with harmonics and a 20 Hz motor flutter; every partial is a whole number of
  // cycles over the clip, so the loop point is seamless.
  const int n = std::max(1, static_cast<int>(seconds * kSampleRate));
  const float len = static_cast<float>(n) / kSampleRate;
  auto whole = [&](float hz) { return std::round(hz * len) / len; };
  const float f0 = whole(220.f), f1 = whole(440.f), f2 = whole(661.f), fm = whole(20.f);
  std::vector<int16_t> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float flutter = 0.8f + 0.2f * std::sin(kTau * fm * t);
    float v = 0.45f * std::sin(kTau * f0 * t) + 0.25f * std::sin(kTau * f1 * t) + 0.12f * std::sin(kTau * f2 * t);
    s[static_cast<size_t>(i)] = ToSample(v * flutter * 0.6f);
  }
  return Make("drill_whine", std::move(s));
}

AudioClipPtr AudioClip::Click() { return Cached("click", SynthClick); }

AudioClipPtr AudioClip::SynthClick() {
  const int n = kSampleRate * 30 / 1000;
  std::vector<int16_t> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float env = std::exp(-t * 180.f);
    s[static_cast<size_t>(i)] = ToSample(std::sin(kTau * 1800.f * t) * env * 0.7f);
  }
  return Make("click", std::move(s));
}

AudioClipPtr AudioClip::WinJingle() { return Cached("win_jingle", SynthWinJingle); }

AudioClipPtr AudioClip::SynthWinJingle() {
  // C5 E5 G5 C6, each note 0.15 s, the last held.
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  const float noteLen = 0.15f, lastLen = 0.45f;
  std::vector<int16_t> s;
  for (int k = 0; k < 4; ++k) {
    float len = k == 3 ? lastLen : noteLen;
    int n = static_cast<int>(len * kSampleRate);
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / kSampleRate;
      float env = std::fmin(1.f, t * 200.f) * std::exp(-t * (k == 3 ? 4.f : 9.f));
      float v = 0.6f * std::sin(kTau * notes[k] * t) + 0.2f * std::sin(kTau * notes[k] * 2.f * t);
      s.push_back(ToSample(v * env * 0.6f));
    }
  }
  return Make("win_jingle", std::move(s));
}

const AudioChunk* AudioClip::mixerChunk() const {
  if (chunk_.samples) return &chunk_;
  if (data_.empty()) return nullptr;
  if (sampleRate_ == AudioDevice::kRate) {
    chunk_ = {data_.data(), data_.size()};
    return &chunk_;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate_, AUDIO_S16SYS, 1, AudioDevice::kRate) < 0) return nullptr;
  const size_t bytes = data_.size() * sizeof(int16_t);
  std::vector<uint8_t> buf(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1), 0);
  std::copy_n(reinterpret_cast<const uint8_t*>(data_.data()), bytes, buf.begin());
  cvt.len = static_cast<int>(bytes);
  cvt.buf = buf.data();
  if (SDL_ConvertAudio(&cvt) < 0 || cvt.len_cvt <= 0) return nullptr;
  resampled_.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  std::copy_n(buf.begin(), resampled_.size() * sizeof(int16_t), reinterpret_cast<uint8_t*>(resampled_.data()));
  chunk_ = {resampled_.data(), resampled_.size()};
  return &chunk_;
}

}  // namespace engine
