/*
 * Once a frame, picks the chapter of the level being played, recomputes the camera's backdrop from
 * its background colour and tints the distant islands to match. LateUpdate drives it all: it calls
 * Show when the chapter changes, then BackdropOf and Light with the same sky colour. Show builds a
 * chapter's islands on first use, keeps their root in _roots, and toggles roots active instead of
 * rebuilding them. It also refills _paints, the list of materials that Light recolours, so Show
 * has to run before Light.
 */
#include "game/play/ChapterScenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/play/Sway.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Alpha is fixed at 1, so the blend is opaque whatever alphas a and b carry.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

// Few facets: far away they read as shapes, and they stay cheap.
struct Meshes {
  // The order matters only for reading here: SharedMeshes fills these by name.
  engine::MeshPtr rock, cap, trunk, crown, pine, walls, roof;
};

// Built on the first call and kept for the rest of the run, so every island of every chapter draws
// from the same seven meshes and differs only by scale and material.
const Meshes& SharedMeshes() {
  static const Meshes m = [] {
    Meshes out;
    out.rock = engine::primitives::Lathe({{0.f, -1.f}, {0.3f, -0.72f}, {0.62f, -0.38f}, {0.92f, -0.1f}, {1.f, 0.f}}, 9);
    out.cap = engine::primitives::Lathe({{1.06f, -0.02f}, {1.06f, 0.08f}, {0.92f, 0.14f}, {0.f, 0.14f}}, 9);
    out.trunk = engine::primitives::Cylinder(0.5f, 1.f, 6);
    out.crown = engine::primitives::Sphere(0.5f, 8, 6);
    out.pine = engine::primitives::Cone(0.5f, 1.f, 7);
    out.walls = engine::primitives::Box();
    out.roof = engine::primitives::Extrude({{-0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.45f}}, 1.f);
    return out;
  }();
  return m;
}

// BuildIslands fills this by position, and all members have the same type, so reordering them here
// without reordering it there compiles and swaps colours silently.
struct Paints {
  engine::MaterialPtr rock, grass, leaves, trunk, walls, roofs;
};

engine::MaterialPtr Paint(const Color& c, const char* name) {
  auto m = engine::Material::Make(c, name);
  m->specular = 0.05f;
  return m;
}

// Scenery parts neither cast nor receive shadows. Position and scale are local to the parent, so a
// part inherits the size, bearing and motion of its island.
GameObject* Part(const char* name, Transform* parent, const engine::MeshPtr& mesh, const engine::MaterialPtr& paint,
                 Vector3 position, Vector3 scale) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* mr = go->AddComponent<engine::MeshRenderer>(mesh, paint);
  mr->SetCastShadows(false);
  mr->SetReceiveShadows(false);
  return go;
}

// One thing standing on an island's top (y = 0, the island of radius 1): a pivot at its foot that
// trees sway about.
void Item(IslandDef::Item kind, Transform* island, Vector3 at, float phase, const Paints& paints) {
  // Heights below are measured from the pivot, and parts are stacked to meet: the tower's walls
  // are centred at 0.45 and 0.9 high, so they end at 0.9, where the slab centred at 0.93 and 0.06
  // thick begins.
  const Meshes& m = SharedMeshes();
  auto* pivot = GameObject::Create("Item", island);
  pivot->transform()->SetLocalPosition(at);
  Transform* p = pivot->transform();
  switch (kind) {
    case IslandDef::Item::Tree:
      Part("Trunk", p, m.trunk, paints.trunk, {0.f, 0.22f, 0.f}, {0.12f, 0.44f, 0.12f});
      Part("Crown", p, m.crown, paints.leaves, {0.f, 0.62f, 0.f}, {0.56f, 0.5f, 0.56f});
      break;
    case IslandDef::Item::Pine:
      Part("Trunk", p, m.trunk, paints.trunk, {0.f, 0.12f, 0.f}, {0.1f, 0.24f, 0.1f});
      Part("Needles", p, m.pine, paints.leaves, {0.f, 0.66f, 0.f}, {0.46f, 0.9f, 0.46f});
      break;
    case IslandDef::Item::House:
      Part("Walls", p, m.walls, paints.walls, {0.f, 0.17f, 0.f}, {0.5f, 0.34f, 0.42f});
      Part("Roof", p, m.roof, paints.roofs, {0.f, 0.34f, 0.f}, {0.62f, 0.55f, 0.5f});
      break;
    case IslandDef::Item::Tower:
      Part("Walls", p, m.walls, paints.walls, {0.f, 0.45f, 0.f}, {0.34f, 0.9f, 0.34f});
      Part("Roof", p, m.walls, paints.roofs, {0.f, 0.93f, 0.f}, {0.38f, 0.06f, 0.38f});
      break;
  }
  // Only plants get the motion; houses and towers stand still on the island. A phase from 0 up to
  // 1 also lengthens the period, giving 3.2 to 4.2, so neighbours drift out of step.
  if (kind == IslandDef::Item::Tree || kind == IslandDef::Item::Pine) {
    auto* sway = pivot->AddComponent<Sway>();
    sway->m_angle = 3.5f;
    sway->m_period = 3.2f + phase;
    sway->m_phase = phase;
  }
}

// Where the items of an island stand on its top: one in the middle, more on a ring.
Vector3 ItemSpot(size_t i, size_t count) {
  // The grass cap's top is at 0.14, so a foot at 0.12 is sunk slightly into it and leaves no gap.
  if (count == 1) return {0.f, 0.12f, 0.f};
  // Spreads the items evenly round a full turn, starting 0.6 radians in. With two items the angles
  // are 0.6 and 0.6 plus half a turn, so they face each other across the centre.
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count) + 0.6f;
  const float r = count == 2 ? 0.42f : 0.52f;
  return {std::cos(a) * r, 0.12f, std::sin(a) * r};
}

}  // namespace

engine::Camera::Backdrop ChapterScenery::BackdropOf(const ChapterLookDef& look, const Color& sky) {
  // The tint multiplies the sky, so a tint of 1 keeps a channel as it is and a black sky stays
  // black.
  const Color top{sky.r * look.skyTop.r, sky.g * look.skyTop.g, sky.b * look.skyTop.b, 1.f};
  // A night sky takes less of the haze: a dusk glow at its foot rather than a muddy band.
  const float light = 0.2126f * sky.r + 0.7152f * sky.g + 0.0722f * sky.b;
  // The full blend is reached at a luminance of about 0.71; a black sky still gets a quarter of
  // it. At a luminance of 0.5 the factor is 0.7.
  const float haze = look.skyHazeBlend * std::clamp(light * 1.4f, 0.25f, 1.f);
  return {top, {sky.r, sky.g, sky.b, 1.f}, Lerp(sky, look.skyHaze, haze)};
}

// Returns a new root on each call; keeping it for reuse is left to the caller, as Show does.
GameObject* ChapterScenery::BuildIslands(const ChapterLookDef& look, Transform* parent) {
  // One set of materials per call, shared by all islands of the chapter, so Light can recolour
  // them all by touching a handful of materials.
  const Paints paints{Paint(look.rock, "island_rock"),   Paint(look.grass, "island_grass"),
                      Paint(look.leaves, "island_leaves"), Paint(look.trunk, "island_trunk"),
                      Paint(look.walls, "island_walls"), Paint(look.roofs, "island_roofs")};
  const Meshes& m = SharedMeshes();
  auto* root = GameObject::Create("Islands_" + look.name, parent);
  int index = 0;
  for (const IslandDef& d : look.islands) {
    // The anchor sits at the root's origin and only turns; the island is then pushed out along the
    // turned z axis. Bearing and distance thus work as polar coordinates, and the island's own
    // spin below doesn't move it.
    auto* anchor = GameObject::Create("IslandAnchor" + std::to_string(index), root->transform());
    anchor->transform()->SetLocalEulerAngles({0.f, d.bearing, 0.f});
    auto* island = GameObject::Create("Island" + std::to_string(index), anchor->transform());
    island->transform()->SetLocalPosition({0.f, d.height, d.distance});
    // A different turn for each index keeps islands that share one rock mesh from showing the same
    // side.
    island->transform()->SetLocalEulerAngles({0.f, 37.f * static_cast<float>(index), 0.f});
    island->transform()->SetLocalScale(Vector3{d.size});
    Part("Rock", island->transform(), m.rock, paints.rock, Vector3{0.f}, {1.f, 0.9f, 1.f});
    Part("Grass", island->transform(), m.cap, paints.grass, Vector3{0.f}, Vector3{1.f});
    // The phase is the fractional part of 0.37 times (index + i): for island 2, item 1 it is 1.11
    // less 1, or 0.11.
    for (size_t i = 0; i < d.items.size(); ++i)
      Item(d.items[i], island->transform(), ItemSpot(i, d.items.size()), 0.37f * static_cast<float>(index + i) - std::floor(0.37f * static_cast<float>(index + i)), paints);
    // The bob goes on the island, not the anchor, so its items ride along with it.
    if (d.bob > 0.f) {
      auto* bob = island->AddComponent<Sway>();
      bob->m_bob = d.bob;
      bob->m_period = d.period;
      bob->m_phase = 0.29f * static_cast<float>(index);
    }
    ++index;
  }
  return root;
}

// Hides the previous chapter before the range check, so an index outside the list leaves no
// islands showing.
void ChapterScenery::Show(int chapter) {
  const auto& looks = WorldContent::Current().chapters;
  if (_shown >= 0 && static_cast<size_t>(_shown) < _roots.size())
    if (auto* old = _roots[static_cast<size_t>(_shown)].Get()) old->SetActive(false);
  _shown = chapter;
  if (chapter < 0 || static_cast<size_t>(chapter) >= looks.size()) return;
  // Must come before the reference to the slot is taken, since growing the vector would invalidate
  // it.
  if (_roots.size() < looks.size()) _roots.resize(looks.size());
  auto& slot = _roots[static_cast<size_t>(chapter)];
  if (!slot) slot = BuildIslands(looks[static_cast<size_t>(chapter)], transform());
  if (auto* root = slot.Get()) {
    root->SetActive(true);
    _paints.clear();
    for (auto* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::MaterialPtr& m = mr->sharedMaterial();
      // Many renderers share a material, so each is listed once; a linear search is enough for so
      // few.
      if (m && std::none_of(_paints.begin(), _paints.end(), [&](const auto& p) { return p.first == m; }))
        _paints.emplace_back(m, m->color());
    }
  }
  // No real sky has negative channels, so the next Light call can't take its early return and
  // tints the newly shown islands.
  _litFor = {-1.f, -1.f, -1.f, -1.f};
}

void ChapterScenery::Light(const Color& sky) {
  // Setting every material is skipped while the sky holds still, which is the usual frame.
  if (sky.r == _litFor.r && sky.g == _litFor.g && sky.b == _litFor.b) return;
  _litFor = sky;
  // Far islands under a night sky are moonlit, not in the sun.
  const float light = 0.2126f * sky.r + 0.7152f * sky.g + 0.0722f * sky.b;
  // Full brightness from a luminance of 0.5 up, and never below 0.55. Blue falls more slowly than
  // red and green: at k = 0.55 it keeps about 0.62, which turns dark islands bluish.
  const float k = std::clamp(0.4f + light * 1.2f, 0.55f, 1.f);
  for (auto& [paint, authored] : _paints)
    paint->SetColor({authored.r * k, authored.g * k, authored.b * (0.15f + 0.85f * k), authored.a});
}

void ChapterScenery::LateUpdate() {
  const auto& looks = WorldContent::Current().chapters;
  if (looks.empty()) return;
  int chapter = 0;
  if (auto* flow = GamePlayMananager::Current())
    if (auto* levels = LevelManager::Current()) chapter = levels->ChapterIndexOfLevel(flow->Level_Playing());
  // Without a running game the index stays 0, and an index outside the list is pulled to the
  // nearest chapter, so the lookups below stay in range.
  chapter = std::clamp(chapter, 0, static_cast<int>(looks.size()) - 1);
  if (chapter != _shown) Show(chapter);
  // Both calls take the live background colour, so a sky that changes within a chapter is
  // followed. Without a camera the islands are still shown, only not tinted.
  if (auto* cam = _camera.Get()) {
    cam->SetBackdrop(BackdropOf(looks[static_cast<size_t>(chapter)], cam->backgroundColor()));
    Light(cam->backgroundColor());
  }
}

}  // namespace game
