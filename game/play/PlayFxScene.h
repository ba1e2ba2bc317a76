#pragma once
// The game scene's camera, light, effect pools and decorative scenery.
#include <memory>

#include "engine/core/Prefab.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
}

namespace game {

/// The main camera with its director, the directional light, the effect controller with its four
/// pools, and the clouds and decorations around the product; a camera, light or controller that
/// the scene already has is dressed rather than doubled. Registers the `camera` member of the
/// state snapshot. Returns the main camera.
engine::Camera* BuildCameraAndScenery();

/// The template of one effect kind (inactive root with an EffectObject), for the pools.
std::shared_ptr<const engine::Prefab> EffectPrefab(TypeEffect type);

/// Adds the `camera` member ({position, euler, fov} of the main camera) to the snapshot.
void RegisterCameraSnapshot();

}  // namespace game
