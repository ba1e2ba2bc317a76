#include "game/play/Sway.h"

#include <cmath>

#include "engine/backend/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Time.h"

namespace game {

void Sway::Awake() {
  _restPosition = transform()->localPosition();
  _restRotation = transform()->localRotation();
  _time = 0.f;
}

void Sway::Update() {
  // The pose is the scenery's look alone (trees, islands: nothing reads where they stand), and a
  // headless run draws nothing: there the class leaves the frame's Update pass for the run.
  if (engine::App::config().headless) {
    engine::Engine::HookNotOverridden(this, engine::Engine::kUpdateHook);
    return;
  }
  if (m_period <= 0.f) return;
  // Kept within one period, so that a long session does not lose float precision.
  _time = std::fmod(_time + engine::Time::deltaTime(), m_period);
  const float s = std::sin((_time / m_period + m_phase) * 6.2831853f);
  if (m_bob != 0.f) transform()->SetLocalPosition(_restPosition + engine::Vector3{0.f, m_bob * s, 0.f});
  if (m_angle != 0.f) transform()->SetLocalRotation(_restRotation * engine::quat::Euler({0.f, 0.f, m_angle * s}));
}

}  // namespace game
