#pragma once
// FrameByFrameSprite: a flip-book that shows the next sprite of its list every `m_timeWait`
// seconds, counted in physics steps.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class FrameByFrameSprite : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
  float m_timeWait = 0.1f;
  std::vector<engine::SpritePtr> m_sprites;
  bool _isVisible = true;
  int m_index = 0;
  float m_time = 0.f;

  bool IsVisible() const { return _isVisible; }
  void SetIsVisible(bool v) { _isVisible = v; }
  engine::Vector3 Position() const;
  engine::SpriteRenderer* Renderer() const { return m_spriteRenderer.Get(); }
  void SetRenderer(engine::SpriteRenderer* r) { m_spriteRenderer = r; }

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
