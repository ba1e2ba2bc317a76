/*
 * Counts `m_time` down in physics steps; when it runs out, the wait is reloaded and `m_index`
 * moves to the next sprite.
 */
#include "game/play/FrameByFrameSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Time.h"

namespace game {

engine::Vector3 FrameByFrameSprite::Position() const { return transform()->position(); }

void FrameByFrameSprite::Awake() {
  if (!m_spriteRenderer) m_spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void FrameByFrameSprite::FixedUpdate() {
  if (!gameObject()->activeSelf()) return;
  if (m_time > 0.f) m_time -= engine::Time::fixedDeltaTime();
  if (m_time > 0.f) return;
  // The overshoot is dropped, so a sprite lasts a whole number of steps.
  m_time = m_timeWait;
  // An empty list has no frame to show (and no modulo to take).
  if (m_sprites.empty()) {
    m_index = 0;
    return;
  }
  const int count = static_cast<int>(m_sprites.size());
  // Moved on before drawing: from index 0, three sprites show as 1, 2, 0.
  m_index += 1;
  if (m_index >= count) m_index = 0;
  if (m_spriteRenderer) m_spriteRenderer->SetSprite(m_sprites[static_cast<size_t>(m_index % count)]);
}

}  // namespace game
