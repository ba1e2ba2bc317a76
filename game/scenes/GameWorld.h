#pragma once
// The game scene's 3D world: camera, light, effect pools, decorative scenery and the ground.
#include <memory>

#include "engine/core/Prefab.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

/// The main camera with its director, the directional light, the effect controller with its four
/// pools, and the clouds and decorations around the product. Returns the main camera.
engine::Camera* BuildCameraAndScenery();

/// The template of one effect kind (inactive root with an EffectObject), for the pools.
std::shared_ptr<const engine::Prefab> EffectPrefab(TypeEffect type);

/// The ground the parts of a lost model fall onto, a child of the visible plane so it follows the
/// plane to each product's underside (the plane is shown before anything can fall).
void BuildPlayWorld(engine::Transform* plane);

}  // namespace game
