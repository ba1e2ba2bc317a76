/*
 * Starts loading scene 1 with its activation held back and releases it after one second, with or
 * without a bar to fill.
 */
#include "game/ui/PreLoadingControl.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UITweens.h"

namespace game {

void PreLoadingControl::Start() {
  _loading = engine::SceneManager::LoadSceneAsync(1);
  _loading->allowSceneActivation = false;
  // Captures a copy of the shared pointer, so the operation lives until the callback runs.
  auto allow = [op = _loading] { op->allowSceneActivation = true; };
  if (auto* bar = _loadingBar.Get())
    engine::tween::DOFillAmount(bar, 1.f, 1.f).OnComplete(allow);
  else
    engine::tween::DelayedCall(1.f, allow);
}

}  // namespace game
