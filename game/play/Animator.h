#pragma once
// Animator: plays small keyframed clips on transforms of its rig when a trigger is set. Each track
// moves one property of one transform through linearly interpolated keys.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct AnimationKey {
  float time = 0.f;
  engine::Vector3 value{0.f};
};

enum class AnimatedProperty { LocalPosition, LocalEuler, LocalScale };

struct AnimationTrack {
  engine::Ref<engine::Transform> target;
  AnimatedProperty property = AnimatedProperty::LocalEuler;
  /// In increasing time order.
  std::vector<AnimationKey> keys;
  engine::Vector3 Sample(float t) const;
};

struct AnimationClip {
  float length = 0.f;
  std::vector<AnimationTrack> tracks;
};

class Animator : public engine::Component {
 public:
  /// Clip per trigger name.
  std::map<std::string, AnimationClip> _clips;

  /// Plays the trigger's clip from its start; an unknown trigger does nothing.
  void SetTrigger(const std::string& name);
  bool isPlaying() const { return _playing != nullptr; }
  const std::string& lastTrigger() const { return _lastTrigger; }

  void Update() override;

 private:
  void Apply(float t);
  const AnimationClip* _playing = nullptr;
  float _time = 0.f;
  std::string _lastTrigger;
};

}  // namespace game
