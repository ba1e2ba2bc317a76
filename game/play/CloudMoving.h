#pragma once
// CloudMoving: drifts an object's local x and y between two points along a curve.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/AnimationCurve.h"

namespace game {

class CloudMoving : public engine::Component {
 public:
  float m_animTime = 1.5f;
  engine::Vector3 m_start{0.f};
  engine::Vector3 m_stop{0.f};
  AnimationCurve m_moveCurve;
  bool m_playOnAwake = false;
  bool m_loop = false;
  float m_timer = 0.f;
  bool m_isPlaying = false;

  // `Start` would clash with the component's Start hook, hence GetStart.
  engine::Vector3 GetStart() const { return m_start; }
  void SetStart(const engine::Vector3& v) {
    SettlePose();
    m_start = v;
  }
  engine::Vector3 Stop() const { return m_stop; }
  void SetStop(const engine::Vector3& v) {
    SettlePose();
    m_stop = v;
  }
  bool IsPlaying() const { return m_isPlaying; }
  void SetIsPlaying(bool v) { m_isPlaying = v; }

  ~CloudMoving() override;
  void Awake() override;
  void Update() override;
  /// Writes the position of the present clock if it waits to be read (see SceneryPose).
  void SettlePose();

 private:
  friend class SceneryPose;
  void WritePose();
  bool posePending_ = false;
  bool everyFrame_ = false;  // a follower reads the pose every frame
};

}  // namespace game
