#include "game/play/CloudScale.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "game/play/CurveClock.h"
#include "game/play/SceneryPose.h"

namespace game {

void CloudScale::Awake() {
  m_timer = 0.f;
  m_isPlaying = m_playOnAwake;
  m_scale = transform()->localScale();
}

CloudScale::~CloudScale() {
  if (posePending_) SceneryPose::Forget(this);
}

void CloudScale::Update() {
  if (!m_isPlaying) return;
  const bool ends = curve_clock::Step(m_timer, m_animTime, m_loop, engine::Time::deltaTime());
  SceneryPose::WriteOrDefer(this);
  if (ends) m_isPlaying = false;
}

void CloudScale::SettlePose() {
  if (posePending_) SceneryPose::SettleFor(transform());
}

// Reads nothing but the clock, its own scale, the punch and the curve: the same scale whenever it
// is written until the next Update.
void CloudScale::WritePose() {
  posePending_ = false;
  const float c = m_animCurve.Evaluate(curve_clock::Normalised(m_timer, m_animTime));
  transform()->SetLocalScale(m_scale + m_punchValue * c);
}

void CloudScale::Play() {
  SettlePose();
  m_timer = 0.f;
  m_isPlaying = true;
  m_scale = transform()->localScale();
}

void CloudScale::Stop() {
  if (posePending_) SceneryPose::Forget(this);
  posePending_ = false;
  m_timer = 0.f;
  m_isPlaying = false;
  transform()->SetLocalScale(m_scale);
}

}  // namespace game
