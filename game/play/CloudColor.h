#pragma once
// CloudColor: pulses a sprite's colour from its base colour towards a punch colour along a curve.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/AnimationCurve.h"

namespace game {

class CloudColor : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> m_render;
  AnimationCurve m_animCurve;
  float m_animTime = 1.5f;
  engine::Color m_punchValue = engine::Color::white();
  bool m_playOnAwake = false;
  bool m_loop = false;
  float m_timer = 0.f;
  bool m_isPlaying = false;

  void Awake() override;
  void Update() override;

  void Play();
  void Stop();

  engine::Color BaseColor() const { return _baseColor; }

 private:
  void FindRenderer();
  engine::Color _baseColor = engine::Color::white();
};

}  // namespace game
