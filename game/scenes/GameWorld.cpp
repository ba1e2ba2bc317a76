/*
 * Puts the game scene's surroundings together from sprites drawn in code, primitive meshes and the
 * tables of WorldContent. BuildCameraAndScenery makes the camera first, since the scenery takes
 * it, then the effect controller with its copies, then backdrop, clouds, decorations and twinkles.
 * The sprites come from one shared set drawn on first use, and EffectPrefab keeps one template per
 * effect kind, so later calls reuse both. Objects are only created and configured here; the
 * components put on them do the moving, spinning and hiding. BuildPlayWorld stands apart and needs
 * just the plane.
 */
#include "game/scenes/GameWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/play/AnimationCurve.h"
#include "game/play/AutoRotate.h"
#include "game/play/CameraFollow3D.h"
#include "game/play/ChapterScenery.h"
#include "game/play/CloudColor.h"
#include "game/play/CloudMoving.h"
#include "game/play/CloudScale.h"
#include "game/play/EffectController.h"
#include "game/play/EffectObject.h"
#include "game/play/FollowObject.h"
#include "game/play/FrameByFrameSprite.h"
#include "game/play/HideByTime.h"
#include "game/play/WorldContent.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

// The sprites drawn in code, held together so that emitters, clouds and twinkles share the same
// textures instead of each drawing its own.
struct Art {
  engine::SpritePtr dot, ring, cloud, confetti, sparkle, spark, halo;
};

// A four-pointed star with a soft core, white so that a colour tints it.
engine::TexturePtr SparkleTexture(int size) {
  // Every byte starts at 255, so the loop has only alpha to write and the colour stays white.
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampled at the pixel's centre and mirrored by fabs: u and v run from 0 at the middle to
      // almost 1 at the edge, which also keeps the square roots below valid.
      const float u = std::fabs((x + 0.5f) / size * 2.f - 1.f);
      const float v = std::fabs((y + 0.5f) / size * 2.f - 1.f);
      // The arms lie along the axes and the diagonals are pinched: (1, 0) gives 1, and so does
      // (0.25, 0.25), as (0.5 + 0.5) squared.
      const float star = std::pow(std::sqrt(u) + std::sqrt(v), 2.f);  // 1 on the star's outline
      // Opaque up to two thirds of the way to the outline, then fading to nothing on it. The core
      // below ends at a radius of 1 / 2.2, about 0.45, and is squared when added so that it falls
      // off softly.
      const float rays = std::clamp((1.f - star) * 3.f, 0.f, 1.f);
      const float core = std::clamp(1.f - std::sqrt(u * u + v * v) * 2.2f, 0.f, 1.f);
      const float a = std::clamp(rays + core * core, 0.f, 1.f);
      px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  }
  return engine::Texture::FromPixels(size, size, std::move(px), "fx_sparkle");
}

// The sparkle with a dark rim: a bright core reads on dark products, the rim on light ones (the
// colour tints both, so the rim is a deep shade of the spark's own colour).
engine::TexturePtr OutlinedSparkleTexture(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  // The alpha formula of SparkleTexture, for coordinates that are already absolute. Scaling them
  // before the call resizes the star: a factor below 1 makes it larger, one above 1 smaller.
  auto coverage = [](float u, float v) {
    const float star = std::pow(std::sqrt(u) + std::sqrt(v), 2.f);
    const float rays = std::clamp((1.f - star) * 3.f, 0.f, 1.f);
    const float core = std::clamp(1.f - std::sqrt(u * u + v * v) * 2.2f, 0.f, 1.f);
    return std::clamp(rays + core * core, 0.f, 1.f);
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = std::fabs((x + 0.5f) / size * 2.f - 1.f);
      const float v = std::fabs((y + 0.5f) / size * 2.f - 1.f);
      const float outer = coverage(u * 0.85f, v * 0.85f);  // a little fatter than the plain one
      const float inner = coverage(u * 1.1f, v * 1.1f);
      // Outside the inner star the grey is 0.28 * 255, about 71, and inside it rises to 255. The
      // outer star sets the alpha, so the band between the two shows as the dark rim.
      const auto shade = static_cast<uint8_t>(std::lround((0.28f + 0.72f * inner) * 255.f));
      const auto i = static_cast<size_t>((y * size + x) * 4);
      px[i] = px[i + 1] = px[i + 2] = shade;
      px[i + 3] = static_cast<uint8_t>(std::lround(outer * 255.f));
    }
  }
  return engine::Texture::FromPixels(size, size, std::move(px), "fx_spark");
}

// A ring whose inner and outer edges are dark: it stays a ring on white as on black.
engine::TexturePtr OutlinedRingTexture(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  // Distances from the centre, where 1 is the texture's edge. The ring ends at 0.8 + 0.13 = 0.93,
  // so the border never cuts it.
  constexpr float kRadius = 0.8f, kHalf = 0.13f, kCore = 0.06f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2.f - 1.f, v = (y + 0.5f) / size * 2.f - 1.f;
      const float off = std::fabs(std::sqrt(u * u + v * v) - kRadius);
      // Measured from the ring's middle line, alpha is full up to 0.10 and gone at 0.13, while the
      // bright core is full up to 0.045 and gone at 0.075. What lies between the core and the fade
      // is the solid dark edge.
      const float a = std::clamp((kHalf - off) / 0.03f, 0.f, 1.f);
      const float inner = std::clamp((kCore - off) / 0.03f + 0.5f, 0.f, 1.f);
      const auto shade = static_cast<uint8_t>(std::lround((0.25f + 0.75f * inner) * 255.f));
      const auto i = static_cast<size_t>((y * size + x) * 4);
      px[i] = px[i + 1] = px[i + 2] = shade;
      px[i + 3] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  }
  return engine::Texture::FromPixels(size, size, std::move(px), "fx_halo");
}

// A function-local static: the first caller draws the textures, and the references handed out stay
// valid until the process exits.
const Art& SharedArt() {
  static const Art art = [] {
    Art a;
    a.dot = engine::Sprite::Make(engine::Texture::SoftCircle(64), "fx_dot");
    a.ring = engine::Sprite::Make(engine::Texture::Ring(128, 0.14f), "fx_ring", 200.f);
    a.cloud = engine::Sprite::Make(engine::Texture::Cloud(256, 11), "cloud", 100.f);
    a.confetti = engine::Sprite::Make(engine::Texture::RoundedRect(24, 14, 3), "fx_confetti");
    a.sparkle = engine::Sprite::Make(SparkleTexture(64), "fx_sparkle");
    a.spark = engine::Sprite::Make(OutlinedSparkleTexture(64), "fx_spark");
    a.halo = engine::Sprite::Make(OutlinedRingTexture(128), "fx_halo", 200.f);
    return a;
  }();
  return art;
}

// Turns the sprite name of an emitter in the content into shared art. A name not listed here gives
// a null sprite, so a new sprite for emitters needs a line here as well as a field in Art. The
// static null lets the function return a reference in that case too.
const engine::SpritePtr& SpriteNamed(const std::string& name) {
  static const engine::SpritePtr none;
  const Art& art = SharedArt();
  if (name == "dot") return art.dot;
  if (name == "ring") return art.ring;
  if (name == "confetti") return art.confetti;
  if (name == "sparkle") return art.sparkle;
  if (name == "spark") return art.spark;
  if (name == "halo") return art.halo;
  return none;
}

// Mind the order of the two flags at the end: additive blending first, then turning to face the
// camera.
engine::SpriteRenderer* Sprite(const char* name, Transform* parent, const engine::SpritePtr& sprite, Color color,
                               bool additive, bool billboard) {
  auto* sr = GameObject::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetColor(color);
  sr->SetAdditive(additive);
  sr->SetBillboard(billboard);
  return sr;
}

// A pulsing ring around the screw while it is driven, lying across the screw's axis; the
// effect's emitters come after it.
void AddGlowRing(Transform* root) {
  auto* ring = Sprite("Ring", root, SharedArt().halo, {0.25f, 0.8f, 1.f, 0.95f}, false, false);
  // The quarter turn about x lays the flat ring across the root's y axis, which is why it is not a
  // billboard. The glow below has no direction to keep, so it does face the camera.
  ring->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
  ring->transform()->SetLocalScale(Vector3{0.45f});
  auto* breathe = ring->gameObject()->AddComponent<CloudScale>();
  breathe->m_animCurve = AnimationCurve::Pulse(1.f);
  breathe->m_animTime = 0.45f;
  breathe->m_punchValue = {0.12f, 0.12f, 0.f};
  breathe->m_loop = true;
  breathe->m_playOnAwake = true;
  auto* glow = Sprite("Glow", root, SharedArt().dot, {0.35f, 0.8f, 1.f, 0.3f}, true, true);
  glow->transform()->SetLocalScale(Vector3{0.45f});
}

// An inactive root with the effect's EffectObject and one particle system per emitter of the
// content.
GameObject* BuildEffect(TypeEffect type, Transform* parent) {
  // The pool size, the camera flag and the emitters come from the content; only the glow ring is
  // built in code.
  const EffectDef& def = WorldContent::Current().Effect(type);
  auto* go = GameObject::Create(ToString(type), parent);
  auto* fx = go->AddComponent<EffectObject>();
  fx->_type = type;
  fx->_countInit = def.pool;
  fx->_towardCamera = def.towardCamera;
  if (type == TypeEffect::Eff_Circle_Glow) AddGlowRing(go->transform());
  for (const EmitterDef& e : def.emitters) {
    auto* ps = GameObject::Create(e.name, go->transform())->AddComponent<ParticleSystem>();
    // A new object already sits at its parent's origin, so a zero offset needs no call.
    if (e.position != Vector3{0.f}) ps->transform()->SetLocalPosition(e.position);
    e.ApplyTo(*ps);
    ps->sprite = SpriteNamed(e.sprite);
  }
  go->SetActive(false);
  return go;
}

// The main camera with its director, and the sun it steers.
engine::Camera* BuildCamera() {
  auto* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  const Vector3 eye{0.f, 2.5f, -5.f};
  go->transform()->SetPosition(eye);
  // Looking along -eye from eye points the view at the origin, about 5.6 units away.
  go->transform()->SetRotation(engine::quat::LookRotation(-eye));
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60.f);
  camera->SetNearClipPlane(0.05f);
  camera->SetFarClipPlane(200.f);
  auto* director = go->AddComponent<CameraFollow3D>();

  auto* lightGo = GameObject::Create("Directional Light");
  lightGo->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  auto* light = lightGo->AddComponent<engine::Light>();
  light->SetColor({1.f, 0.97f, 0.92f, 1.f});
  light->SetShadows(engine::LightShadows::Soft);

  director->m_IsNeedDestroy = true;
  // The director works on the light and the camera through these references, so it is wired once
  // both exist.
  director->_light = light;
  director->_camera = camera;
  return camera;
}

// Makes one copy of each template under the controller and lists its EffectObject. A new effect
// kind has to be added to this list and must also fit the slots of EffectPrefab.
void BuildEffects() {
  auto* controller = GameObject::Create("EffectController")->AddComponent<EffectController>();
  auto* go = controller->gameObject();
  controller->m_IsNeedDestroy = true;
  for (TypeEffect type : {TypeEffect::Eff_Screw, TypeEffect::Eff_Circle_Glow, TypeEffect::Eff_Circle_Glow_End,
                          TypeEffect::Eff_Win}) {
    auto* entry = engine::Instantiate(EffectPrefab(type), go->transform());
    // A copy that could not be made is left out, so the list gets shorter instead of holding a
    // null.
    if (entry) controller->_effects.emplace_back(entry->GetComponent<EffectObject>());
  }
}

// Positions are local to `parent`, and `drift` runs along its x axis. `size` is the width in world
// units, and `index` only varies the breathing and tint periods.
GameObject* BuildCloud(const char* name, Transform* parent, Vector3 localPos, float size, float drift, float period,
                       bool tinted, int index) {
  auto* sr = Sprite(name, parent, SharedArt().cloud, {1.f, 1.f, 1.f, 0.92f}, false, true);
  sr->SetSortingOrder(-10);
  auto* go = sr->gameObject();
  go->transform()->SetLocalPosition(localPos);
  // The cloud art is 256 pixels at 100 per unit, so 2.56 units wide unscaled: a size of 5 needs a
  // scale of about 1.95.
  go->transform()->SetLocalScale(Vector3{size / 2.56f});
  // The phases differ per cloud so they do not breathe in step.
  const float phase = 0.13f * static_cast<float>(index);

  auto* move = go->AddComponent<CloudMoving>();
  move->m_animTime = period;
  move->m_start = localPos;
  // The rise of 0.3 is fixed, so a cloud with no drift still bobs.
  move->m_stop = localPos + Vector3{drift, 0.3f, 0.f};
  move->m_moveCurve = AnimationCurve::Pulse(1.f);
  move->m_loop = true;
  move->m_playOnAwake = true;
  move->m_timer = 0.f;

  auto* scale = go->AddComponent<CloudScale>();
  scale->m_animCurve = AnimationCurve::Pulse(1.f);
  // The phase lengthens the period and does not delay the start: cloud 0 breathes in 4 s, cloud 2
  // in 4 + 3 * 0.26 = 4.78 s, and they slip out of step as time passes.
  scale->m_animTime = 4.f + 3.f * phase;
  // Taken in proportion to the cloud's own scale, 5% in width and 3.5% in height, so large and
  // small clouds breathe alike.
  scale->m_punchValue = Vector3{0.05f * size / 2.56f, 0.035f * size / 2.56f, 0.f};
  scale->m_loop = true;
  scale->m_playOnAwake = true;

  if (tinted) {
    auto* colour = go->AddComponent<CloudColor>();
    colour->m_animCurve = AnimationCurve::Pulse(1.f);
    colour->m_animTime = 7.f + 2.f * phase;
    colour->m_punchValue = {1.f, 0.9f, 0.94f, 1.f};
    colour->m_loop = true;
    colour->m_playOnAwake = true;
  }
  return go;
}

void BuildScenery(engine::Camera* camera) {
  auto* root = GameObject::Create("Scenery");
  // The chapter's backdrop and distant islands (its first frame builds them).
  root->AddComponent<ChapterScenery>()->_camera = camera;
  auto* clouds = GameObject::Create("Clouds", root->transform());
  const WorldContent& content = WorldContent::Current();
  int index = 0;
  for (const CloudDef& c : content.clouds) {
    auto* anchor = GameObject::Create("CloudAnchor" + std::to_string(index), clouds->transform());
    // Turning the anchor instead of working out a position keeps the content polar: with a bearing
    // of 90 the cloud's +z distance points along +x. The drift, on local x, then runs sideways as
    // seen from the centre.
    anchor->transform()->SetLocalEulerAngles({0.f, c.bearing, 0.f});
    BuildCloud(("Cloud" + std::to_string(index)).c_str(), anchor->transform(), {0.f, c.height, c.distance}, c.size,
               c.drift, c.period, c.tinted, index);
    ++index;
  }

  // A leader cloud due east on the z = 0 plane with a small puff trailing it.
  auto* leader = BuildCloud("LeaderCloud", clouds->transform(), {11.f, -2.5f, 0.f}, 5.f, 0.f, 18.f, false, index);
  if (auto* move = leader->GetComponent<CloudMoving>()) {
    // Replaces the path BuildCloud derived from the position. With a drift of 0 that path would
    // only rise by 0.3; this one also travels 2.5 units outwards.
    move->m_start = {10.f, -3.f, 0.f};
    move->m_stop = {12.5f, -1.8f, 0.f};
  }
  auto* puff = BuildCloud("TrailingPuff", clouds->transform(), {9.f, -3.f, 0.f}, 2.2f, 0.f, 1.f, true, index + 1);
  // The puff's own mover is switched off, since it would write the same position that FollowObject
  // drives. Its breathing and tint stay on.
  if (auto* move = puff->GetComponent<CloudMoving>()) move->m_isPlaying = move->m_playOnAwake = false;
  auto* follow = puff->AddComponent<FollowObject>();
  follow->_target = leader->transform();
  follow->_valueLerp = 0.015f;

  // Spinning screws and washers floating far out.
  auto* decorations = GameObject::Create("Decorations", root->transform());
  // One material per kind serves all the decorations of this call; unlike the meshes below, the
  // materials are made again for each scene.
  auto nutMat = engine::Material::Make({0.78f, 0.84f, 0.95f, 1.f}, "deco_screw");
  nutMat->specular = 0.6f;
  // The same two shapes in every level: made once a process, shared by every decoration.
  static const engine::MeshPtr nutMesh = engine::primitives::Screw();
  static const engine::MeshPtr washerMesh = engine::primitives::Torus(0.45f, 0.14f, 32, 12);
  auto washerMat = engine::Material::Make({1.f, 0.78f, 0.35f, 1.f}, "deco_washer");
  washerMat->specular = 0.5f;
  int d = 0;
  for (const DecorationDef& deco : content.decorations) {
    const bool nut = deco.kind == DecorationDef::Kind::Screw;
    auto* anchor = GameObject::Create("DecoAnchor" + std::to_string(d), decorations->transform());
    anchor->transform()->SetLocalEulerAngles({0.f, deco.bearing, 0.f});
    auto* go = GameObject::Create(nut ? "Screw" : "Washer", anchor->transform());
    go->transform()->SetLocalPosition({0.f, deco.height, deco.distance});
    // Each decoration is tipped 30 degrees further than the one before, so neighbours do not hang
    // at the same angle.
    go->transform()->SetLocalEulerAngles({30.f * static_cast<float>(d), 15.f, 60.f});
    // For a size of 2 the screw is scaled by 1 on every axis and the washer by (2, 3.2, 2).
    go->transform()->SetLocalScale(nut ? Vector3{deco.size * 0.5f} : Vector3{deco.size, deco.size * 1.6f, deco.size});
    auto* mr = go->AddComponent<engine::MeshRenderer>(nut ? nutMesh : washerMesh, nut ? nutMat : washerMat);
    mr->SetCastShadows(false);
    auto* spin = go->AddComponent<AutoRotate>();
    // The axis in the content must not be zero, because normalising divides by its length.
    spin->_dir = glm::normalize(deco.axis);
    spin->_speed = deco.speed;
    ++d;
  }

  // Twinkles: flip-books of a sparkle at a few sizes; the intro ones go after the opening view.
  std::vector<engine::SpritePtr> frames;
  // More pixels per unit makes a smaller sprite: the 64-pixel sparkle goes from 0.32 units up to
  // 0.8 and down to 0.2. One texture thus gives the whole swell and fade.
  for (float ppu : {200.f, 140.f, 100.f, 80.f, 100.f, 140.f, 200.f, 320.f}) {
    auto s = engine::Sprite::Make(SharedArt().sparkle->texture, "twinkle", ppu);
    frames.push_back(s);
  }
  auto* twinkles = GameObject::Create("Twinkles", root->transform());
  auto* intro = GameObject::Create("IntroTwinkles", root->transform());
  // The timer sits on the holder, so the intro twinkles vanish together after 3 s.
  intro->AddComponent<HideByTime>()->_timeHide = 3.f;
  int t = 0;
  for (const TwinkleDef& twinkle : content.twinkles) {
    const bool isIntro = twinkle.intro;
    auto* sr = Sprite("Twinkle", (isIntro ? intro : twinkles)->transform(), frames[0], {1.f, 0.86f, 0.35f, 0.95f},
                      false, true);
    sr->transform()->SetLocalPosition(twinkle.position);
    if (isIntro) sr->transform()->SetLocalScale(Vector3{0.35f});
    auto* fb = sr->gameObject()->AddComponent<FrameByFrameSprite>();
    // Frame times cycle through 0.08, 0.10 and 0.12 s, so a round of eight frames takes 0.64 to
    // 0.96 s. With the staggered first frame below, neighbours do not blink together.
    fb->m_timeWait = 0.08f + 0.02f * static_cast<float>(t % 3);
    fb->m_sprites = frames;
    fb->m_index = t % static_cast<int>(frames.size());
    ++t;
  }
}

}  // namespace

// The enum value is the slot, so the kinds with a template must have values 0 to 3; any other
// value gives null. The builder captures the type by value because it outlives this call.
std::shared_ptr<const engine::Prefab> EffectPrefab(TypeEffect type) {
  static std::array<std::shared_ptr<const engine::Prefab>, 4> prefabs;
  const auto i = static_cast<size_t>(type);
  if (i >= prefabs.size()) return nullptr;
  if (!prefabs[i])
    prefabs[i] = engine::Prefab::Make(ToString(type), [type](Transform* parent) { return BuildEffect(type, parent); });
  return prefabs[i];
}

engine::Camera* BuildCameraAndScenery() {
  // Lives until the return, so the camera, effects and scenery are all created inside the one
  // scope.
  engine::BuildScope scope;
  engine::Camera* camera = BuildCamera();
  BuildEffects();
  BuildScenery(camera);
  return camera;
}

// With a null plane the ground stays at the scene root instead of following anything.
void BuildPlayWorld(engine::Transform* plane) {
  auto* ground = engine::GameObject::Create("Ground");
  if (plane) ground->transform()->SetParent(plane, false);
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({60.f, 1.f, 60.f});
  // Half the height down, so the top face lies exactly at the plane's own level, y = 0, and
  // reaches 30 units to each side.
  box->SetCenter({0.f, -0.5f, 0.f});
}

}  // namespace game
