#include "game/play/CloudScale.h"

#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "game/play/CurveClock.h"

namespace game {

void CloudScale::Awake() {
  m_timer = 0.f;
  m_isPlaying = m_playOnAwake;
  m_scale = transform()->localScale();
}

void CloudScale::Update() {
  if (!m_isPlaying) return;
  const bool ends = curve_clock::Step(m_timer, m_animTime, m_loop, engine::Time::deltaTime());
  const float c = m_animCurve.Evaluate(curve_clock::Normalised(m_timer, m_animTime));
  transform()->SetLocalScale(m_scale + m_punchValue * c);
  if (ends) m_isPlaying = false;
}

void CloudScale::Play() {
  m_timer = 0.f;
  m_isPlaying = true;
  m_scale = transform()->localScale();
}

void CloudScale::Stop() {
  m_timer = 0.f;
  m_isPlaying = false;
  transform()->SetLocalScale(m_scale);
}

}  // namespace game
