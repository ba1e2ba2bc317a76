/*
 * Stops tweens on the transform at destruction, so none outlives its target.
 */
#include "game/ui/UIElementAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

void UIElementAnim::OnDestroy() { engine::tween::Kill(transform()); }

}  // namespace game
