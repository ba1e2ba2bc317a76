#include "game/play/CloudColor.h"

#include "engine/backend/App.h"
#include "engine/core/Engine.h"
#include "engine/platform/Time.h"
#include "game/play/CurveClock.h"

namespace game {

void CloudColor::FindRenderer() {
  if (!m_render) m_render = GetComponent<engine::SpriteRenderer>();
}

void CloudColor::Awake() {
  FindRenderer();
  m_timer = 0.f;
  m_isPlaying = m_playOnAwake;
  if (m_render) _baseColor = m_render->color();
}

void CloudColor::Update() {
  // The tint is only seen drawn, and nothing else reads its clock: a headless run, which draws
  // nothing, leaves the class out of the frame's Update pass.
  if (engine::App::config().headless) {
    engine::Engine::HookNotOverridden(this, engine::Engine::kUpdateHook);
    return;
  }
  if (!m_isPlaying) return;
  const bool ends = curve_clock::Step(m_timer, m_animTime, m_loop, engine::Time::deltaTime());
  const float c = m_animCurve.Evaluate(curve_clock::Normalised(m_timer, m_animTime));
  const engine::Color& b = _baseColor;
  const engine::Color& p = m_punchValue;
  if (m_render)
    m_render->SetColor({b.r + (p.r - b.r) * c, b.g + (p.g - b.g) * c, b.b + (p.b - b.b) * c, b.a + (p.a - b.a) * c});
  if (ends) {
    m_isPlaying = false;
    if (m_render) m_render->SetColor(_baseColor);
  }
}

void CloudColor::Play() {
  FindRenderer();
  if (!m_render) return;
  m_timer = 0.f;
  m_isPlaying = true;
}

void CloudColor::Stop() {
  m_timer = 0.f;
  m_isPlaying = false;
  if (m_render) m_render->SetColor(_baseColor);
}

}  // namespace game
