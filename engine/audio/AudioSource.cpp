/*
 * Keeps a source's playback state by its own clock and mirrors it to the device's channels. Play
 * and PlayOneShot start channels and record them, and Advance, run from Update, decides when a
 * sound has ended. Since the clock does not ask the device, the state moves on the same way when a
 * channel is -1.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Time.h"

namespace engine {

AudioSource::~AudioSource() { AudioDevice::Release(this); }

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
  // Runs on every enable, so a source that was disabled starts its clip again from the beginning.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// The mixer plays in real time, so the clock here must not follow the game's time scale.
void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

float AudioSource::effectiveVolume() const { return mute_ ? 0.f : volume_; }

void AudioSource::ApplyVolume() {
  float v = effectiveVolume();
  AudioDevice::SetChannelVolume(channel_, v, this);
  // A scale may exceed 1, so the product is clamped: volume 0.5 with scale 3 gives 1, while volume
  // 0.2 gives 0.6.
  for (auto& s : oneShots_) AudioDevice::SetChannelVolume(s.channel, mathf::Clamp01(v * s.scale), this);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::isfinite(v) ? mathf::Clamp01(v) : 0.f;
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  ApplyVolume();
}

// A running channel is left alone; Advance acts on the new value when the clip reaches its end.
void AudioSource::SetLoop(bool l) { loop_ = l; }

void AudioSource::SetClip(AudioClipPtr c) {
  if (c == clip_) return;
  // Must come before clip_ is replaced, as that may drop the last reference to the old clip.
  AudioDevice::HaltChannel(channel_, this);
  channel_ = -1;
  playing_ = paused_ = false;
  time_ = 0.f;
  clip_ = std::move(c);
}

void AudioSource::Play() {
  // A source on an inactive object stays silent, as on the engines this mirrors.
  if (!clip_ || !gameObject() || !gameObject()->activeInHierarchy() || !enabled()) return;
  // Without this the earlier run would sound on beside the new one, its channel number lost.
  AudioDevice::HaltChannel(channel_, this);
  playing_ = true;
  paused_ = false;
  time_ = 0.f;
  ++playCount_;
  channelLoops_ = loop_;
  channel_ = AudioDevice::PlayChannel(clip_->mixerChunk(), loop_, effectiveVolume(), this);
}

void AudioSource::Stop() {
  AudioDevice::HaltChannel(channel_, this);
  for (auto& s : oneShots_) AudioDevice::HaltChannel(s.channel, this);
  oneShots_.clear();
  channel_ = -1;
  playing_ = paused_ = false;
  time_ = 0.f;
}

void AudioSource::Pause() {
  if (playing_ && !paused_) {
    paused_ = true;
    AudioDevice::PauseChannel(channel_, true, this);
  }
  for (auto& s : oneShots_) AudioDevice::PauseChannel(s.channel, true, this);
}

void AudioSource::UnPause() {
  if (playing_ && paused_) {
    paused_ = false;
    AudioDevice::PauseChannel(channel_, false, this);
  }
  for (auto& s : oneShots_) AudioDevice::PauseChannel(s.channel, false, this);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !gameObject() || !gameObject()->activeInHierarchy() || !enabled()) return;
  float scale = std::isfinite(volumeScale) ? std::fmax(0.f, volumeScale) : 0.f;
  int ch = AudioDevice::PlayChannel(clip->mixerChunk(), false, mathf::Clamp01(effectiveVolume() * scale), this);
  // Recorded even when no channel was free, so the count and timing hold. The entry also keeps the
  // clip alive while it sounds.
  oneShots_.push_back({clip, scale, 0.f, ch});
  ++oneShotsPlayed_;
}

void AudioSource::Advance(float dt) {
  if (dt <= 0.f) return;
  // One-shots of a paused source wait with it.
  bool held = playing_ && paused_;
  if (!held) {
    for (size_t i = 0; i < oneShots_.size();) {
      oneShots_[i].time += dt;
      // Erasing moves the next entry into slot i, so the index stays put.
      if (oneShots_[i].time >= oneShots_[i].clip->length()) oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
      else ++i;
    }
  }
  if (!playing_ || paused_ || !clip_) return;
  time_ += dt;
  float len = clip_->length();
  if (time_ < len) return;
  // A clip of zero length takes the other branch and stops, which keeps fmod from dividing by
  // zero.
  if (loop_ && len > 0.f) {
    // Keeps the overshoot, even after a long frame: 2.5 s into a 1 s clip becomes 0.5.
    time_ = std::fmod(time_, len);
    // Looping was switched on after a one-time start: the mixer channel ends, so start it again.
    if (AudioDevice::isOpen() && !channelLoops_) {
      AudioDevice::HaltChannel(channel_, this);
      channelLoops_ = true;
      channel_ = AudioDevice::PlayChannel(clip_->mixerChunk(), true, effectiveVolume(), this);
    }
  } else {
    // Needed when looping was switched off during play, because the mixer channel would otherwise
    // repeat without end.
    AudioDevice::HaltChannel(channel_, this);
    channel_ = -1;
    playing_ = false;
    time_ = 0.f;
  }
}

}  // namespace engine
