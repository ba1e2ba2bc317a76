#pragma once
// CloudScale: breathes an object's local scale, adding a punch scaled by a curve to its own scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/AnimationCurve.h"

namespace game {

class CloudScale : public engine::Component {
 public:
  AnimationCurve m_animCurve;
  float m_animTime = 1.5f;
  engine::Vector3 m_punchValue{1.f, 1.f, 1.f};
  bool m_playOnAwake = false;
  bool m_loop = false;
  float m_timer = 0.f;
  bool m_isPlaying = false;
  engine::Vector3 m_scale{1.f, 1.f, 1.f};

  ~CloudScale() override;
  void Awake() override;
  void Update() override;

  void Play();
  void Stop();
  /// Writes the scale of the present clock if it waits to be read (see SceneryPose).
  void SettlePose();

 private:
  friend class SceneryPose;
  void WritePose();
  bool posePending_ = false;
  bool everyFrame_ = false;  // a follower reads the pose every frame
};

}  // namespace game
