/*
 * Plays one clip at a time on the rig's transforms. SetTrigger selects a clip and applies its
 * first pose at once; Update then advances the time and applies later poses until the clip's
 * length is reached. Clearing _playing ends playback and leaves the final pose in place.
 */
#include "game/play/Animator.h"

#include <algorithm>

#include "engine/platform/Time.h"

namespace game {

engine::Vector3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return engine::Vector3(0.f);
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      float u = span > 0.f ? (t - a.time) / span : 1.f;
      return a.value + (b.value - a.value) * u;
    }
  }
  return keys.back().value;
}

void Animator::SetTrigger(const std::string& name) {
  auto it = _clips.find(name);
  if (it == _clips.end()) return;
  _lastTrigger = name;
  // This points into _clips, so the entry must not be erased while it plays.
  _playing = &it->second;
  _time = 0.f;
  Apply(0.f);
}

void Animator::Update() {
  if (!_playing) return;
  _time += engine::Time::deltaTime();
  // Capping the time makes a long frame land on the end pose: at 1.2 in a clip of length 1, the
  // pose at 1 is applied.
  Apply(std::min(_time, _playing->length));
  if (_time >= _playing->length) _playing = nullptr;
}

void Animator::Apply(float t) {
  for (const AnimationTrack& track : _playing->tracks) {
    engine::Transform* tr = track.target.Get();
    if (!tr) continue;
    engine::Vector3 v = track.Sample(t);
    switch (track.property) {
      case AnimatedProperty::LocalPosition: tr->SetLocalPosition(v); break;
      case AnimatedProperty::LocalEuler: tr->SetLocalEulerAngles(v); break;
      case AnimatedProperty::LocalScale: tr->SetLocalScale(v); break;
    }
  }
}

}  // namespace game
