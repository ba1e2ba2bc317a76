#pragma once
// AudioSource: plays a clip on its object, with one-shots that overlap. Its state (playing,
// paused, time) is kept here and advanced every frame, so it is the same with a real device or
// the silent one (no device opened: headless, no sound card).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  /// Changing the clip stops what is playing.
  void SetClip(AudioClipPtr c);
  /// 0..1, applied at once to what is playing, one-shots included.
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

  /// Starts the clip from the beginning (restarts it when already playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of anything else, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);

  /// True while the main clip plays (not while paused, and not for one-shots).
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  /// Seconds into the main clip.
  float time() const { return time_; }
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  /// Times Play started the main clip and PlayOneShot started a clip, since creation.
  int playCount() const { return playCount_; }
  int oneShotsPlayed() const { return oneShotsPlayed_; }
  /// Mixer volume the device applies now (volume, mute and pause folded in); for tests.
  float effectiveVolume() const;

  /// Advances the state by `dt` real seconds; the Update hook calls it with the unscaled frame time.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    AudioClipPtr clip;
    float scale;
    float time;
    int channel;
  };
  void ApplyVolume();
  AudioClipPtr clip_;
  float volume_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.f;
  int channel_ = -1;
  bool channelLoops_ = false;  // what the mixer channel was started with
  std::vector<OneShot> oneShots_;
  int playCount_ = 0;
  int oneShotsPlayed_ = 0;
};

}  // namespace engine
