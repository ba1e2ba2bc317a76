#include "game/play/CloudMoving.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "game/play/CurveClock.h"
#include "game/play/SceneryPose.h"

namespace game {

void CloudMoving::Awake() {
  m_timer = 0.f;
  m_isPlaying = m_playOnAwake;
}

CloudMoving::~CloudMoving() {
  if (posePending_) SceneryPose::Forget(this);
}

void CloudMoving::Update() {
  if (!m_isPlaying) return;
  const bool ends = curve_clock::Step(m_timer, m_animTime, m_loop, engine::Time::deltaTime());
  SceneryPose::WriteOrDefer(this);
  if (ends) m_isPlaying = false;
}

void CloudMoving::SettlePose() {
  if (posePending_) SceneryPose::SettleFor(transform());
}

// Reads nothing but the clock, the two points and the curve: the same pose whenever it is written
// until the next Update.
void CloudMoving::WritePose() {
  posePending_ = false;
  const float c = m_moveCurve.Evaluate(curve_clock::Normalised(m_timer, m_animTime));
  engine::Vector3 p = transform()->localPosition();
  p.x = m_start.x + (m_stop.x - m_start.x) * c;
  p.y = m_start.y + (m_stop.y - m_start.y) * c;
  transform()->SetLocalPosition(p);
}

}  // namespace game
