/*
 * `Start` launches a coroutine that waits `_timeHide` seconds, then deactivates the object.
 */
#include "game/play/HideByTime.h"

#include "engine/core/GameObject.h"

namespace game {

void HideByTime::Start() { StartCoroutine(IEHide()); }

engine::Routine HideByTime::IEHide() {
  co_await engine::WaitForSeconds(_timeHide);
  gameObject()->SetActive(false);
}

}  // namespace game
