/*
 * Builds the game scene's camera rig, effect templates and decorative sky entirely in code, with
 * no scene asset. The public entry point opens a build scope, then dresses or creates the camera
 * and light, fills the effect controller and lays out the scenery. Effects come from prefabs
 * cached per kind, whose builders run when a prefab is instantiated and draw on one lazily built
 * set of sprites. The scenery is driven by tables: each row becomes a turned anchor with an
 * animated child. A separate snapshot function reports the camera's pose to automation.
 */
#include "game/play/PlayFxScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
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
#include "game/play/CloudColor.h"
#include "game/play/CloudMoving.h"
#include "game/play/CloudScale.h"
#include "game/play/EffectController.h"
#include "game/play/EffectObject.h"
#include "game/play/FollowObject.h"
#include "game/play/FrameByFrameSprite.h"
#include "game/play/HideByTime.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

// Sprites shared by the effect builders and the scenery, so each texture is generated once.
struct Art {
  engine::SpritePtr dot, ring, cloud, confetti, sparkle;
};

// A four-pointed star with a soft core, white so that a colour tints it.
engine::TexturePtr SparkleTexture(int size) {
  // Filling with 255 makes every pixel opaque white; the loop then rewrites only the alpha byte.
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the centre line, 0 at the middle and 1 at the edge, taken at pixel centres.
      // With size 64, x = 0 gives 0.984 and x = 31 gives 0.016, so the image is symmetric.
      const float u = std::fabs((x + 0.5f) / size * 2.f - 1.f);
      const float v = std::fabs((y + 0.5f) / size * 2.f - 1.f);
      // The square roots pull the outline inwards between the axes: it reaches u = 1 along an axis
      // but only u = v = 0.25 on the diagonal, where (0.5 + 0.5)^2 = 1.
      const float star = std::pow(std::sqrt(u) + std::sqrt(v), 2.f);  // 1 on the star's outline
      // Fully opaque while star is at most 2/3, then fading linearly to nothing at the outline.
      const float rays = std::clamp((1.f - star) * 3.f, 0.f, 1.f);
      // The core falls to zero at a radius of 1 / 2.2, about 0.45. It is squared when added below,
      // which softens its rim.
      const float core = std::clamp(1.f - std::sqrt(u * u + v * v) * 2.2f, 0.f, 1.f);
      const float a = std::clamp(rays + core * core, 0.f, 1.f);
      // Four bytes per pixel, with alpha as the fourth, hence the + 3. Rounding rather than
      // truncating lets an alpha just below 1 still reach 255.
      px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255.f));
    }
  }
  return engine::Texture::FromPixels(size, size, std::move(px), "fx_sparkle");
}

// Built on the first call and kept for the life of the process; later calls return the same
// object. The third argument of Sprite::Make is pixels per unit, so the 256-pixel cloud at 100 is
// 2.56 units wide, a figure BuildCloud relies on.
const Art& SharedArt() {
  static const Art art = [] {
    Art a;
    a.dot = engine::Sprite::Make(engine::Texture::SoftCircle(64), "fx_dot");
    a.ring = engine::Sprite::Make(engine::Texture::Ring(128, 0.14f), "fx_ring", 200.f);
    a.cloud = engine::Sprite::Make(engine::Texture::Cloud(256, 11), "cloud", 100.f);
    a.confetti = engine::Sprite::Make(engine::Texture::RoundedRect(24, 14, 3), "fx_confetti");
    a.sparkle = engine::Sprite::Make(SparkleTexture(64), "fx_sparkle");
    return a;
  }();
  return art;
}

// Common root of an effect: an object whose EffectObject carries the kind and the initial count.
// The builders hang their visuals below it, so switching the root on or off affects the whole
// effect.
GameObject* Root(const char* name, TypeEffect type, int count, Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  auto* fx = go->AddComponent<EffectObject>();
  fx->_type = type;
  fx->_countInit = count;
  return go;
}

// Starts each system with particles that fade out completely. A builder that wants them to stay
// partly visible must set endAlpha after this call, as the sparks (0.7) and the confetti (0.2) do.
ParticleSystem* Particles(const char* name, Transform* parent) {
  auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
  ps->endAlpha = 0.f;
  return ps;
}

// Makes a child object with a configured sprite renderer. A billboard turns to the camera, so pass
// false where the sprite's own rotation matters, as for the glow ring.
engine::SpriteRenderer* Sprite(const char* name, Transform* parent, const engine::SpritePtr& sprite, Color color,
                               bool additive, bool billboard) {
  auto* sr = GameObject::Create(name, parent)->AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->SetColor(color);
  sr->SetAdditive(additive);
  sr->SetBillboard(billboard);
  return sr;
}

// Hot sparks thrown off the screw head while it is driven.
GameObject* BuildSparks(Transform* parent) {
  auto* root = Root("Eff_Screw", TypeEffect::Eff_Screw, 2, parent);
  auto* ps = Particles("Sparks", root->transform());
  // Sparks and flash loop because driving a screw has no fixed length; they emit until the effect
  // is switched off.
  ps->loop = true;
  ps->rateOverTime = 90.f;
  ps->startLifetime = 0.14f;
  ps->startLifetimeRandom = 0.16f;
  ps->startSpeed = 0.7f;
  ps->startSpeedRandom = 1.1f;
  ps->startSize = 0.08f;
  ps->startSizeRandom = 0.06f;
  // Alpha blended: added light would wash out to white over pale wood and sky.
  ps->startColor = {1.f, 0.98f, 0.7f, 1.f};
  ps->colorOverLifetimeEnd = {1.f, 0.5f, 0.05f, 1.f};
  ps->sizeOverLifetimeEnd = 0.45f;
  ps->endAlpha = 0.7f;
  ps->sprite = SharedArt().sparkle;
  ps->gravityModifier = 0.3f;
  ps->coneAngle = 75.f;
  ps->shapeRadius = 0.03f;
  auto* flash = Particles("Flash", root->transform());
  flash->loop = true;
  flash->rateOverTime = 14.f;
  flash->startLifetime = 0.12f;
  // With no start speed the flash stays on the screw head while the sparks fly outwards.
  flash->startSpeed = 0.f;
  flash->startSize = 0.14f;
  flash->startSizeRandom = 0.06f;
  flash->startColor = {1.f, 0.95f, 0.7f, 0.55f};
  flash->additive = true;
  return root;
}

// A pulsing ring around the screw while it is driven, lying across the screw's axis.
GameObject* BuildGlowRing(Transform* parent) {
  auto* root = Root("Eff_Circle_Glow", TypeEffect::Eff_Circle_Glow, 2, parent);
  auto* ring = Sprite("Ring", root->transform(), SharedArt().ring, {0.25f, 0.8f, 1.f, 0.9f}, false, false);
  // A sprite stands upright in its local XY plane. A quarter turn about X lays it flat, facing
  // along the root's Y axis; this only works because billboarding is off for this sprite.
  ring->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
  ring->transform()->SetLocalScale(Vector3{0.45f});
  auto* breathe = ring->gameObject()->AddComponent<CloudScale>();
  breathe->m_animCurve = AnimationCurve::Pulse(1.f);
  breathe->m_animTime = 0.45f;
  // The Z part is zero because the sprite is flat, so only its width and height need to pulse.
  breathe->m_punchValue = {0.12f, 0.12f, 0.f};
  breathe->m_loop = true;
  breathe->m_playOnAwake = true;
  auto* glow = Sprite("Glow", root->transform(), SharedArt().dot, {0.35f, 0.8f, 1.f, 0.3f}, true, true);
  glow->transform()->SetLocalScale(Vector3{0.45f});
  auto* motes = Particles("Motes", root->transform());
  motes->loop = true;
  motes->rateOverTime = 18.f;
  motes->startLifetime = 0.5f;
  motes->startSpeed = 0.25f;
  motes->startSize = 0.03f;
  motes->startColor = {0.6f, 0.95f, 1.f, 0.9f};
  motes->coneAngle = 10.f;
  motes->shapeRadius = 0.13f;
  motes->additive = true;
  return root;
}

// The flash of a finished screw: a widening ring and a puff of motes.
GameObject* BuildEndGlow(Transform* parent) {
  auto* root = Root("Eff_Circle_Glow_End", TypeEffect::Eff_Circle_Glow_End, 2, parent);
  auto* ring = Particles("Ring", root->transform());
  ring->duration = 0.6f;
  // A burst is {time, count}: a single ring at time 0. It has no start speed, so it spreads only
  // through its size over lifetime, and its 0.55 s life ends within the 0.6 s duration.
  ring->bursts = {{0.f, 1}};
  ring->startLifetime = 0.55f;
  ring->startSpeed = 0.f;
  ring->startSize = 0.18f;
  ring->sizeOverLifetimeEnd = 4.f;
  ring->startColor = {0.55f, 1.f, 0.8f, 1.f};
  ring->sprite = SharedArt().ring;
  ring->additive = true;
  auto* motes = Particles("Motes", root->transform());
  motes->duration = 0.6f;
  motes->bursts = {{0.f, 28}};
  motes->startLifetime = 0.4f;
  motes->startLifetimeRandom = 0.3f;
  motes->startSpeed = 0.5f;
  motes->startSpeedRandom = 0.7f;
  motes->startSize = 0.035f;
  motes->startSizeRandom = 0.02f;
  motes->drag = 2.5f;
  motes->coneAngle = 90.f;
  motes->startColor = {0.75f, 1.f, 0.85f, 1.f};
  motes->additive = true;
  return root;
}

// Confetti thrown up over the finished product, in four colours, with a golden sparkle.
GameObject* BuildWinBurst(Transform* parent) {
  auto* root = Root("Eff_Win", TypeEffect::Eff_Win, 1, parent);
  const std::array<Color, 4> colours{Color{1.f, 0.32f, 0.4f}, Color{1.f, 0.82f, 0.2f}, Color{0.25f, 0.7f, 1.f},
                                     Color{0.35f, 0.9f, 0.5f}};
  int i = 0;
  // One system per colour, since startColor holds a single colour for the whole system. Each
  // throws 34 pieces at once and 14 more after 0.3 s, so the four together make 192.
  for (const Color& c : colours) {
    auto* ps = Particles(("Confetti" + std::to_string(i)).c_str(), root->transform());
    ps->transform()->SetLocalPosition({0.f, 0.6f, 0.f});
    ps->duration = 2.5f;
    ps->bursts = {{0.f, 34}, {0.3f, 14}};
    ps->startLifetime = 1.9f;
    ps->startLifetimeRandom = 0.5f;
    ps->startSpeed = 2.2f;
    ps->startSpeedRandom = 2.4f;
    ps->startSize = 0.045f;
    ps->startSizeRandom = 0.04f;
    ps->startColor = c;
    ps->gravityModifier = 0.3f;
    ps->drag = 1.4f;
    // Each colour gets a wider cone than the one before, 50, 58, 66 and 74 degrees, so the colours
    // do not overlap exactly.
    ps->coneAngle = 50.f + 8.f * static_cast<float>(i);
    ps->shapeRadius = 0.3f;
    ps->endAlpha = 0.2f;
    ps->sprite = SharedArt().confetti;
    ++i;
  }
  auto* sparkle = Particles("Sparkle", root->transform());
  sparkle->transform()->SetLocalPosition({0.f, 0.5f, 0.f});
  sparkle->duration = 2.5f;
  sparkle->bursts = {{0.f, 40}};
  sparkle->startLifetime = 0.8f;
  sparkle->startLifetimeRandom = 0.6f;
  sparkle->startSpeed = 2.5f;
  sparkle->startSpeedRandom = 2.f;
  sparkle->startSize = 0.08f;
  sparkle->drag = 1.5f;
  sparkle->coneAngle = 90.f;
  sparkle->startColor = {1.f, 0.9f, 0.5f, 1.f};
  sparkle->additive = true;
  return root;
}

// Builder behind each effect prefab. The finished root is left inactive, so a copy stays hidden
// until something activates it. A kind without a case gives null, which EffectPrefab's range check
// normally keeps from being reached.
GameObject* BuildEffect(TypeEffect type, Transform* parent) {
  GameObject* go = nullptr;
  switch (type) {
    case TypeEffect::Eff_Screw: go = BuildSparks(parent); break;
    case TypeEffect::Eff_Circle_Glow: go = BuildGlowRing(parent); break;
    case TypeEffect::Eff_Circle_Glow_End: go = BuildEndGlow(parent); break;
    case TypeEffect::Eff_Win: go = BuildWinBurst(parent); break;
  }
  if (go) go->SetActive(false);
  return go;
}

// Dresses the scene's camera and light when the scene builder made them already, else makes them.
engine::Camera* BuildCamera() {
  engine::Scene* scene = engine::SceneManager::creationScene();
  auto* director = scene->FindComponent<CameraFollow3D>();
  // The director's own camera wins over any other camera in the scene. If the director has none,
  // its object is used and a camera is added to it below, so both end up on the same object.
  engine::Camera* camera = director ? director->GetComponent<engine::Camera>() : scene->FindComponent<engine::Camera>();
  GameObject* go = camera ? camera->gameObject() : (director ? director->gameObject() : nullptr);
  if (!go) {
    go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
  }
  if (!camera) camera = go->AddComponent<engine::Camera>();
  const Vector3 eye{0.f, 2.5f, -5.f};
  go->transform()->SetPosition(eye);
  // The eye looks along -eye, that is, at the world origin where the product stands. From (0, 2.5,
  // -5) this is about 26.6 degrees downwards.
  go->transform()->SetRotation(engine::quat::LookRotation(-eye));
  camera->SetFieldOfView(60.f);
  camera->SetNearClipPlane(0.05f);
  camera->SetFarClipPlane(200.f);

  // Takes the light the scene already has, whatever its settings, and overwrites its angle, colour
  // and shadows.
  auto* light = scene->FindComponent<engine::Light>();
  if (!light) light = GameObject::Create("Directional Light")->AddComponent<engine::Light>();
  light->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  light->SetColor({1.f, 0.97f, 0.92f, 1.f});
  light->SetShadows(engine::LightShadows::Soft);

  // Done last, when both the camera and the light exist, because the director holds references to
  // them.
  if (!director) director = go->AddComponent<CameraFollow3D>();
  director->m_IsNeedDestroy = true;
  director->_light = light;
  director->_camera = camera;
  return camera;
}

// Instantiates one entry per effect kind under the controller and records its EffectObject.
// Entries are appended to the controller's list, so call this once per scene; a second call would
// list each kind twice.
void BuildEffects() {
  auto* controller = engine::SceneManager::creationScene()->FindComponent<EffectController>();
  if (!controller) controller = GameObject::Create("EffectController")->AddComponent<EffectController>();
  auto* go = controller->gameObject();
  controller->m_IsNeedDestroy = true;
  for (TypeEffect type : {TypeEffect::Eff_Screw, TypeEffect::Eff_Circle_Glow, TypeEffect::Eff_Circle_Glow_End,
                          TypeEffect::Eff_Win}) {
    auto* entry = engine::Instantiate(EffectPrefab(type), go->transform());
    if (entry) controller->_effects.emplace_back(entry->GetComponent<EffectObject>());
  }
}

// One cloud placed in polar form: an anchor at the centre is turned by the bearing, and the cloud
// sits at (0, height, distance) below it. A bearing of 90 with distance 12 therefore lands at x =
// 12, z = 0.
struct CloudSpec {
  float bearing;  // degrees around the product
  float distance;
  float height;
  float size;
  float drift;    // sideways travel, there and back
  float period;   // seconds for one drift there and back
  bool tinted;    // pulses towards a warm tint
};

// A ring of clouds below and around the product: the camera looks down on it, so the clouds
// show behind it from every bearing. Two high ones for the flatter stage views.
constexpr CloudSpec kClouds[] = {
    {0.f, 13.f, -3.5f, 7.f, 2.5f, 26.f, true},    {45.f, 15.f, -5.5f, 8.f, 3.f, 31.f, false},
    {90.f, 12.f, -3.0f, 6.5f, 2.f, 23.f, true},   {135.f, 14.f, -5.0f, 7.5f, 3.5f, 35.f, false},
    {180.f, 13.f, -3.5f, 7.f, 2.5f, 28.f, true},  {225.f, 15.f, -6.0f, 8.f, 3.f, 33.f, false},
    {270.f, 12.f, -3.0f, 6.5f, 2.f, 25.f, true},  {315.f, 14.f, -5.0f, 7.5f, 3.f, 30.f, false},
    {20.f, 9.f, -2.2f, 4.5f, 1.5f, 21.f, false},  {-25.f, 10.f, -2.6f, 5.f, 1.5f, 24.f, true},
    {160.f, 20.f, 3.5f, 9.f, 4.f, 40.f, false},   {-160.f, 20.f, 4.5f, 9.f, 4.f, 42.f, false},
    // The sea of clouds far below, which fills the lower part of the downward views.
    {10.f, 8.f, -11.f, 14.f, 3.f, 45.f, false},   {70.f, 10.f, -13.f, 15.f, 3.f, 50.f, true},
    {125.f, 8.f, -10.f, 13.f, 3.f, 47.f, false},  {190.f, 10.f, -12.f, 15.f, 3.f, 52.f, true},
    {250.f, 8.f, -11.f, 14.f, 3.f, 44.f, false},  {310.f, 10.f, -13.f, 15.f, 3.f, 49.f, true},
    {0.f, 0.f, -16.f, 18.f, 2.f, 55.f, false},    {-40.f, 4.f, -9.f, 11.f, 2.5f, 41.f, false},
};

// Makes one cloud with a looping drift, a looping size pulse and, if tinted, a colour pulse.
// Positions are local to the parent, so drift runs along the parent's X axis; under a turned
// anchor that is sideways as seen from the centre.
GameObject* BuildCloud(const char* name, Transform* parent, Vector3 localPos, float size, float drift, float period,
                       bool tinted, int index) {
  auto* sr = Sprite(name, parent, SharedArt().cloud, {1.f, 1.f, 1.f, 0.92f}, false, true);
  sr->SetSortingOrder(-10);
  auto* go = sr->gameObject();
  go->transform()->SetLocalPosition(localPos);
  // The cloud sprite is 2.56 units wide at scale 1, so dividing makes `size` the width in units: a
  // size of 7 gives a scale of about 2.73.
  go->transform()->SetLocalScale(Vector3{size / 2.56f});
  // The phases differ per cloud so they do not breathe in step.
  const float phase = 0.13f * static_cast<float>(index);

  auto* move = go->AddComponent<CloudMoving>();
  move->m_animTime = period;
  move->m_start = localPos;
  // The path also climbs 0.3 units, so even a cloud with no drift bobs gently.
  move->m_stop = localPos + Vector3{drift, 0.3f, 0.f};
  move->m_moveCurve = AnimationCurve::Pulse(1.f);
  move->m_loop = true;
  move->m_playOnAwake = true;
  move->m_timer = 0.f;

  auto* scale = go->AddComponent<CloudScale>();
  scale->m_animCurve = AnimationCurve::Pulse(1.f);
  // The phase lengthens the period rather than shifting the start. Cloud 10 has a phase of 1.3 and
  // so pulses over 4 + 3.9 = 7.9 s, against 4 s for cloud 0; they drift apart over time.
  scale->m_animTime = 4.f + 3.f * phase;
  // Proportional to the cloud's scale, so large and small clouds pulse by the same 5% in width and
  // 3.5% in height.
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

// Lays out clouds, floating decorations and twinkles under one "Scenery" root. The cloud index
// runs on past the table into the leader and its puff, which keeps their pulse periods distinct
// too.
void BuildScenery() {
  auto* root = GameObject::Create("Scenery");
  auto* clouds = GameObject::Create("Clouds", root->transform());
  int index = 0;
  for (const auto& c : kClouds) {
    auto* anchor = GameObject::Create("CloudAnchor" + std::to_string(index), clouds->transform());
    anchor->transform()->SetLocalEulerAngles({0.f, c.bearing, 0.f});
    BuildCloud(("Cloud" + std::to_string(index)).c_str(), anchor->transform(), {0.f, c.height, c.distance}, c.size,
               c.drift, c.period, c.tinted, index);
    ++index;
  }

  // A leader cloud due east on the z = 0 plane with a small puff trailing it.
  auto* leader = BuildCloud("LeaderCloud", clouds->transform(), {11.f, -2.5f, 0.f}, 5.f, 0.f, 18.f, false, index);
  if (auto* move = leader->GetComponent<CloudMoving>()) {
    move->m_start = {10.f, -3.f, 0.f};
    move->m_stop = {12.5f, -1.8f, 0.f};
  }
  auto* puff = BuildCloud("TrailingPuff", clouds->transform(), {9.f, -3.f, 0.f}, 2.2f, 0.f, 1.f, true, index + 1);
  // BuildCloud gives every cloud a CloudMoving. Here it must be off, both now and on awake, or it
  // would fight FollowObject over the puff's position.
  if (auto* move = puff->GetComponent<CloudMoving>()) move->m_isPlaying = move->m_playOnAwake = false;
  auto* follow = puff->AddComponent<FollowObject>();
  follow->_target = leader->transform();
  follow->_valueLerp = 0.015f;

  // Spinning screws and washers floating far out.
  auto* decorations = GameObject::Create("Decorations", root->transform());
  // The pieces of each kind share one material, so changing it alters all of them.
  auto nutMat = engine::Material::Make({0.78f, 0.84f, 0.95f, 1.f}, "deco_screw");
  nutMat->specular = 0.6f;
  auto washerMat = engine::Material::Make({1.f, 0.78f, 0.35f, 1.f}, "deco_washer");
  washerMat->specular = 0.5f;
  struct Deco {
    float bearing, distance, height, size;
    Vector3 axis;
    float speed;
    // Chooses the screw mesh with its material when true, the torus washer when false.
    bool nut;
  };
  // Far below the product, in the empty band between it and the sea of clouds.
  const Deco decos[] = {
      {16.f, 5.f, -4.2f, 0.8f, {0.3f, 1.f, 0.2f}, 35.f, true},  {-18.f, 5.5f, -5.2f, 0.7f, {1.f, 0.4f, 0.f}, 28.f, false},
      {100.f, 5.f, -4.5f, 0.8f, {0.f, 1.f, 0.5f}, 40.f, true},  {190.f, 5.5f, -5.f, 0.7f, {0.5f, 0.2f, 1.f}, 25.f, false},
      {275.f, 5.f, -4.4f, 0.8f, {0.2f, 1.f, 0.f}, 45.f, true},
  };

  int d = 0;
  for (const auto& deco : decos) {
    auto* anchor = GameObject::Create("DecoAnchor" + std::to_string(d), decorations->transform());
    anchor->transform()->SetLocalEulerAngles({0.f, deco.bearing, 0.f});
    auto* go = GameObject::Create(deco.nut ? "Screw" : "Washer", anchor->transform());
    go->transform()->SetLocalPosition({0.f, deco.height, deco.distance});
    // The first angle grows by 30 degrees per piece, from 0 to 120, so the pieces do not start in
    // the same pose.
    go->transform()->SetLocalEulerAngles({30.f * static_cast<float>(d), 15.f, 60.f});
    go->transform()->SetLocalScale(deco.nut ? Vector3{deco.size * 0.5f} : Vector3{deco.size, deco.size * 1.6f, deco.size});
    auto* mr = go->AddComponent<engine::MeshRenderer>(
        deco.nut ? engine::primitives::Screw() : engine::primitives::Torus(0.45f, 0.14f, 32, 12),
        deco.nut ? nutMat : washerMat);
    mr->SetCastShadows(false);
    auto* spin = go->AddComponent<AutoRotate>();
    // The axes in the table are not unit length, for instance (1, 0.4, 0). A row must not have an
    // all-zero axis, which cannot be normalised.
    spin->_dir = glm::normalize(deco.axis);
    spin->_speed = deco.speed;
    ++d;
  }

  // Twinkles: flip-books of a sparkle at a few sizes; the first few go after the opening view.
  std::vector<engine::SpritePtr> frames;
  // Higher pixels per unit makes the same 64-pixel texture smaller: 200 gives 0.32 units, 80 gives
  // 0.8 and 320 gives 0.2. Played in order, the frames swell, shrink and start again.
  for (float ppu : {200.f, 140.f, 100.f, 80.f, 100.f, 140.f, 200.f, 320.f}) {
    auto s = engine::Sprite::Make(SharedArt().sparkle->texture, "twinkle", ppu);
    frames.push_back(s);
  }
  auto* twinkles = GameObject::Create("Twinkles", root->transform());
  auto* intro = GameObject::Create("IntroTwinkles", root->transform());
  // The timer sits on the parent, so all the intro twinkles vanish together after 3 s.
  intro->AddComponent<HideByTime>()->_timeHide = 3.f;
  const Vector3 spots[] = {{-2.f, -1.f, 6.f}, {1.8f, -0.5f, 7.f}, {6.f, -1.5f, -3.f}, {-6.f, -1.f, -4.f},
                           {1.5f, -2.f, -7.f}, {-0.8f, 0.9f, 0.4f}, {0.85f, 1.0f, 0.3f}, {0.15f, 1.35f, 0.6f}};
  int t = 0;
  for (const Vector3& p : spots) {
    // The last three of the eight spots, close to the product, are the intro ones. Adding a spot
    // at the end makes it an intro twinkle; adding one earlier pushes a lasting one into that
    // group.
    const bool isIntro = t >= 5;
    auto* sr = Sprite("Twinkle", (isIntro ? intro : twinkles)->transform(), frames[0], {1.f, 0.86f, 0.35f, 0.95f},
                      false, true);
    sr->transform()->SetLocalPosition(p);
    if (isIntro) sr->transform()->SetLocalScale(Vector3{0.35f});
    auto* fb = sr->gameObject()->AddComponent<FrameByFrameSprite>();
    fb->m_timeWait = 0.08f + 0.02f * static_cast<float>(t % 3);
    fb->m_sprites = frames;
    // Starting each twinkle on a different frame, along with the three wait times above, keeps
    // them from flashing in step.
    fb->m_index = t % static_cast<int>(frames.size());
    ++t;
  }
}

// Reads the director's camera first and falls back on the engine's main camera. Without either,
// the member is a JSON null rather than an object.
nlohmann::ordered_json CameraSnapshot() {
  engine::Camera* camera = nullptr;
  if (auto* director = CameraFollow3D::Current()) camera = director->_camera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera) return nullptr;
  const Vector3 p = camera->transform()->position();
  const Vector3 e = camera->transform()->eulerAngles();
  nlohmann::ordered_json j;
  j["position"] = {p.x, p.y, p.z};
  j["euler"] = {e.x, e.y, e.z};
  j["fov"] = camera->fieldOfView();
  return j;
}

}  // namespace

// Creates each prefab on first request and returns the same one afterwards. The enum value is the
// array index, so a new kind needs a larger array as well as a case in BuildEffect; a value
// outside the array gives null. The lambda captures the type by value because it runs later, when
// the prefab is built.
std::shared_ptr<const engine::Prefab> EffectPrefab(TypeEffect type) {
  static std::array<std::shared_ptr<const engine::Prefab>, 4> prefabs;
  const auto i = static_cast<size_t>(type);
  if (i >= prefabs.size()) return nullptr;
  if (!prefabs[i])
    prefabs[i] = engine::Prefab::Make(ToString(type), [type](Transform* parent) { return BuildEffect(type, parent); });
  return prefabs[i];
}

void RegisterCameraSnapshot() { engine::Snapshot::Register("camera", CameraSnapshot); }

engine::Camera* BuildCameraAndScenery() {
  RegisterCameraSnapshot();
  // Stays alive until the return, so all three builders run inside it.
  engine::BuildScope scope;
  engine::Camera* camera = BuildCamera();
  BuildEffects();
  BuildScenery();
  return camera;
}

}  // namespace game
