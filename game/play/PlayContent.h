#pragma once
// Product models (content/products/*.json) and tool rigs (content/tools/*.json): their formats,
// validation and the prefabs built from them, registered in the PrefabLibrary under the file's
// name without ".json".
//
// A product: "skyColor", "planeColor", optional "offsetWithCam" [x, y, z] (default [1, 1, 1]),
// "posCamWin" and "posCamLose" [x, y, z], "parts" (the first is the base) and "stages" in play
// order. A part is a node: "name", "shape" (box, rounded_box, bevel_box, wedge, cylinder, cone,
// sphere, capsule, torus, plane, quad, screw, lathe, extrude, none), "size" (its bounding box),
// optional "radius" (rounded_box, bevel_box), "profile" (lathe) or "outline" (extrude),
// "position", "rotation" (euler degrees), "scale", "color" "#RRGGBB" and "children" (nodes that
// only add looks). Each part gets a convex mesh collider and a kinematic rigid body. A stage is
// {"screw": {"position", "rotation", optional "bodyScale" (default 1), "posDone" (default: the
// automatic seat), "rotRobotArm", "rotDrillMachine", "objectMove": {"part": NAME, "posStart"}}}.
// The model stands at the world origin, so positions are world positions.
//
// A tool rig: "kind" (RobotArm, Tuvit, DrillMachine), "dirRotate", optional "offsetObjectMove"
// (default: the moving piece's authored position), "rig" (a node tree whose nodes may carry a
// "role": root, objectMove, objectRotate, each exactly once), optional "stretch" [{"node",
// "target", "factor"}] and, for a robot arm, "animator": {TRIGGER: {"length", "tracks":
// [{"node", "property" (localPosition, localEuler, localScale), "keys": [[time, [x, y, z]], ...]}]}}.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Mesh.h"
#include "game/core/Enums.h"

namespace game {

struct NodeDef {
  std::string name;
  std::string shape = "none";
  engine::Vector3 size{1.f};
  float radius = 0.1f;
  /// The (radius, y) profile of a lathe or the (x, y) outline of an extrusion.
  std::vector<engine::Vector2> points;
  engine::Vector3 position{0.f};
  engine::Vector3 rotation{0.f};
  engine::Vector3 scale{1.f};
  engine::Color color = engine::Color::white();
  std::string role;
  std::vector<NodeDef> children;
  /// The shape's mesh once a build has asked for it: the shared cache hands out the same mesh for
  /// the same values, and a level builds its product again on every attempt.
  mutable engine::MeshPtr builtMesh;
};

struct ScrewDef {
  engine::Vector3 position{0.f};
  engine::Vector3 rotation{0.f};
  float bodyScale = 1.f;
  std::optional<engine::Vector3> posDone;
  engine::Vector3 rotRobotArm{0.f};
  engine::Vector3 rotDrillMachine{0.f};
  /// Index into the parts of the sliding part, or -1.
  int slidePart = -1;
  engine::Vector3 posStart{0.f};
};

struct ProductDef {
  engine::Color skyColor = engine::Color::white();
  engine::Color planeColor = engine::Color::white();
  engine::Vector3 offsetWithCam{1.f};
  engine::Vector3 posCamWin{0.f};
  engine::Vector3 posCamLose{0.f};
  std::vector<NodeDef> parts;
  std::vector<ScrewDef> stages;
};

struct TrackDef {
  std::string node;
  std::string property;
  std::vector<std::pair<float, engine::Vector3>> keys;
};

struct ClipDef {
  std::string trigger;
  float length = 0.f;
  std::vector<TrackDef> tracks;
};

struct StretchDef {
  std::string node;
  std::string target;
  float factor = 1.f;
};

struct ToolDef {
  TypeToolDrill kind = TypeToolDrill::Tuvit;
  engine::Vector3 dirRotate{0.f, 1.f, 0.f};
  std::optional<engine::Vector3> offsetObjectMove;
  NodeDef rig;
  std::vector<StretchDef> stretch;
  std::vector<ClipDef> clips;
};

class PlayContent {
 public:
  using json = nlohmann::ordered_json;
  static constexpr const char* kProductsDir = "products";
  static constexpr const char* kToolsDir = "tools";

  // Both throw ContentError("FILE: path.to.field: what is wrong").
  static ProductDef ParseProduct(const json& j, const std::string& file);
  static ToolDef ParseTool(const json& j, const std::string& file);

  static std::shared_ptr<const engine::Prefab> ProductPrefab(const std::string& name, ProductDef def);
  static std::shared_ptr<const engine::Prefab> ToolPrefab(const std::string& name, ToolDef def);

  /// Loads every product and tool file of `contentDir` into the PrefabLibrary and checks that the
  /// level and tool catalogues name only files that exist; false with the one-line reason.
  static bool Load(const std::string& contentDir, std::string& error);

  /// A primitive mesh stretched to `size` (shared between calls with the same arguments); `points`
  /// is the profile of a lathe or the outline of an extrusion.
  static engine::MeshPtr ShapeMesh(const std::string& shape, const engine::Vector3& size, float radius,
                                   const std::vector<engine::Vector2>& points = {});
};

}  // namespace game
