#pragma once
// The look of the game scene's world as content: the effect kinds' pools and particle emitters
// (content/effects.json) and the clouds, decorations, twinkles and each chapter's sky and distant
// islands around the product (content/scenery.json). Checked on load with the same "FILE: PATH: problem" errors as the other
// content files.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Enums.h"

namespace game {

/// One particle system of an effect; a field left out keeps the engine's default.
struct EmitterDef {
  std::string name;
  engine::Vector3 position{0.f};  // local to the effect's root
  std::string sprite;             // "" (the engine's round dot), dot, ring, confetti, sparkle, spark (outlined), halo (outlined ring)
  bool loop = false;
  bool additive = false;
  bool worldSpace = true;  // false: the particles move with the effect
  float duration = 1.f;
  float rateOverTime = 0.f;
  std::vector<engine::ParticleBurst> bursts;
  float startLifetime = 1.f, startLifetimeRandom = 0.f;
  float startSpeed = 3.f, startSpeedRandom = 0.f;
  float startSize = 0.2f, startSizeRandom = 0.f;
  engine::Color startColor = engine::Color::white();
  engine::Color colorOverLifetimeEnd = engine::Color::white();
  float sizeOverLifetimeEnd = 1.f;
  float endAlpha = 0.f;
  float gravityModifier = 0.f;
  float drag = 0.f;
  float coneAngle = 25.f;
  float shapeRadius = 0.f;

  void ApplyTo(engine::ParticleSystem& ps) const;
};

struct EffectDef {
  int pool = 1;  // copies made ahead in the effect controller
  float towardCamera = 0.f;  // drawn this much nearer the camera, looking the same size (0: where played)
  std::vector<EmitterDef> emitters;
};

struct CloudDef {
  float bearing = 0.f;  // degrees around the product
  float distance = 0.f;
  float height = 0.f;
  float size = 1.f;
  float drift = 0.f;    // sideways travel, there and back
  float period = 1.f;   // seconds for one drift there and back
  bool tinted = false;  // pulses towards a warm tint
};

struct DecorationDef {
  enum class Kind { Screw, Washer };
  float bearing = 0.f, distance = 0.f, height = 0.f, size = 1.f;
  engine::Vector3 axis{0.f, 1.f, 0.f};  // spin axis (normalised when built)
  float speed = 0.f;                    // degrees per second
  Kind kind = Kind::Screw;
};

struct TwinkleDef {
  engine::Vector3 position{0.f};
  bool intro = false;  // gone after the opening view
};

/// A small floating island far out, with what stands on it; it bobs, and its trees sway.
struct IslandDef {
  enum class Item { Tree, Pine, House, Tower };
  float bearing = 0.f, distance = 0.f, height = 0.f, size = 1.f;
  float bob = 0.f;      // up and down, in units
  float period = 8.f;   // seconds for one bob there and back
  std::vector<Item> items;
};

/// How a chapter looks around its products: the sky's gradient built on each product's sky
/// colour (its top tinted, its foot drawn towards a haze colour), and the distant islands with
/// their colours.
struct ChapterLookDef {
  std::string name;
  engine::Color skyTop = engine::Color::white();  // multiplies the product's sky at the top
  engine::Color skyHaze = engine::Color::white();
  float skyHazeBlend = 0.f;                         // 0 the product's sky at the foot, 1 the haze
  engine::Color rock, grass, leaves, trunk, walls, roofs;
  std::vector<IslandDef> islands;
};

class WorldContent {
 public:
  using json = nlohmann::ordered_json;
  static constexpr const char* kEffectsFile = "effects.json";
  static constexpr const char* kSceneryFile = "scenery.json";

  /// Reads both files from `contentDir`; false with one line "FILE: PATH: problem" in `error`
  /// (the current content is then left as it was).
  static bool Load(const std::string& contentDir, std::string& error);
  static const WorldContent& Current();
  /// Replaces the current content (tests).
  static void SetCurrent(WorldContent content);

  /// Throw ContentError naming `file` and the field.
  static std::array<EffectDef, 4> ParseEffects(const json& j, const std::string& file);
  void ParseScenery(const json& j, const std::string& file);

  const EffectDef& Effect(TypeEffect type) const { return effects[static_cast<size_t>(type)]; }
  /// A product's ground colour lifted towards white to at least `groundMinLight` (luminance), so
  /// that the product's shadow still shows on a dark ground.
  engine::Color GroundColor(const engine::Color& authored) const;

  std::array<EffectDef, 4> effects;
  std::vector<CloudDef> clouds;
  std::vector<DecorationDef> decorations;
  std::vector<TwinkleDef> twinkles;
  std::vector<ChapterLookDef> chapters;  // by chapter, from 0; may be empty (a plain sky)
  float groundMinLight = 0.f;             // "ground": {"minLight"}; 0 keeps the authored colours
};

}  // namespace game
