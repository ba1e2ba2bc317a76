#include "game/play/EffectObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace game {

bool EffectObject::getAction() const { return gameObject()->activeSelf(); }

void EffectObject::ActionEffect(engine::Vector3 pos, engine::Vector3 rot) {
  _playedAt = pos;
  float k = 1.f;
  if (_towardCamera > 0.f && PullTowardCamera(pos, k)) ScaleParticles(k);
  transform()->SetPosition(pos);
  transform()->SetEulerAngles(rot);
  gameObject()->SetActive(true);
}

void EffectObject::LateUpdate() {
  engine::Vector3 pos = _playedAt;
  float k = 1.f;
  if (_towardCamera > 0.f && PullTowardCamera(pos, k)) transform()->SetPosition(pos);
}

bool EffectObject::PullTowardCamera(engine::Vector3& pos, float& k) {
  engine::Camera* cam = _camera.Get();
  if (!cam || !cam->isActiveAndEnabled()) {
    cam = engine::Camera::main();
    _camera = engine::Ref<engine::Camera>(cam);
  }
  if (!cam) return false;
  const engine::Vector3 toCam = cam->transform()->position() - pos;
  const float distance = glm::length(toCam);
  if (distance < 1e-4f) return false;
  // Never past half way, so a camera close by still sees the effect in front of it.
  const float pull = std::min(_towardCamera, distance * 0.5f);
  // Moved along the line of sight and shrunk by the same ratio, it covers the same pixels.
  k = (distance - pull) / distance;
  pos += toCam * (pull / distance);
  // Emitters placed off the effect's centre, and what moves with the effect, come in by the same ratio.
  transform()->SetLocalScale(engine::Vector3{k});
  return true;
}

void EffectObject::ScaleParticles(float k) {
  std::vector<engine::ParticleSystem*> systems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
  if (_authored.empty())
    for (const engine::ParticleSystem* ps : systems)
      _authored.push_back({ps->startSize, ps->startSizeRandom, ps->startSpeed, ps->startSpeedRandom, ps->shapeRadius,
                           ps->gravityModifier});
  for (size_t i = 0; i < systems.size() && i < _authored.size(); ++i) {
    engine::ParticleSystem& ps = *systems[i];
    const Authored& a = _authored[i];
    ps.startSize = a.startSize * k;
    ps.startSizeRandom = a.startSizeRandom * k;
    // Particles that move with the effect are scaled with it already; those left in the world not.
    const float w = ps.worldSpace ? k : 1.f;
    ps.startSpeed = a.startSpeed * w;
    ps.startSpeedRandom = a.startSpeedRandom * w;
    ps.shapeRadius = a.shapeRadius * w;
    ps.gravityModifier = a.gravityModifier * w;
  }
}

void EffectObject::Hide() { gameObject()->SetActive(false); }

}  // namespace game
