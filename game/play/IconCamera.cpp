#include "game/play/IconCamera.h"

#include <cmath>
#include <map>

#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/core/PrefabLibrary.h"

namespace game {

namespace {

// A layer nothing else uses, so the icon camera sees only the object and no other camera does.
constexpr int kIconLayer = 29;

// Only the picture is kept, packed (a PNG in memory, a tenth of its size or less): the texture is
// in GL only while a screen draws it, plus a few spare (Texture::ReleaseIdle). The drawing
// target goes once the picture is read back.
struct Entry {
  engine::SpritePtr sprite;
  uint32_t generation = 0;
};

std::map<std::string, Entry>& Cache() {
  static std::map<std::string, Entry> cache;
  return cache;
}

}  // namespace

void IconCamera::Clear() { Cache().clear(); }

engine::SpritePtr IconCamera::Get(const std::string& prefabName, const Prepare& prepare) {
  using engine::Vector3;
  if (!engine::RenderContext::available() || !engine::Renderer::initialized()) return nullptr;
  auto& cache = Cache();
  auto it = cache.find(prefabName);
  if (it != cache.end() && it->second.generation == engine::RenderContext::generation()) return it->second.sprite;
  auto prefab = PrefabLibrary::Find(prefabName);
  if (!prefab) return nullptr;

  const Vector3 away{1000.f, 0.f, 1000.f};
  engine::GameObject* go = engine::Instantiate(prefab, away, engine::quat::identity);
  Vector3 dir{0.f, 0.6f, -1.f};
  if (!go || !prepare || !prepare(go, dir)) {
    engine::Object::Destroy(go);
    return nullptr;
  }
  go->ForEachInSubtree([](engine::GameObject* g) { g->layer = kIconLayer; });

  Vector3 lo{1e30f}, hi{-1e30f};
  engine::EncloseMeshRenderers(*go, lo, hi);
  Vector3 centre = (lo + hi) * 0.5f;
  float radius = std::max(glm::length(hi - lo) * 0.5f, 0.1f);
  if (glm::length(dir) < 1e-4f) dir = {0.f, 0.6f, -1.f};
  dir = glm::normalize(dir);
  constexpr float kFov = 30.f;
  float distance = radius / std::sin(kFov * 0.5f * engine::mathf::Deg2Rad) * 1.05f;

  auto* camGo = engine::GameObject::Create("IconCamera");
  camGo->transform()->SetPosition(centre + dir * distance);
  camGo->transform()->LookAt(centre);
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->SetFieldOfView(kFov);
  cam->SetBackgroundColor(engine::Color::clear());
  cam->SetCullingMask(1u << kIconLayer);
  cam->SetNearClipPlane(0.05f);
  auto target = std::make_shared<engine::RenderTexture>(kSize, kSize);
  cam->SetTargetTexture(target);
  cam->SetEnabled(false);  // drawn once, here
  bool drawn = engine::Renderer::RenderCamera(*cam);
  cam->SetTargetTexture(nullptr);  // the target goes with this function, whenever the camera does

  go->SetActive(false);
  engine::Object::Destroy(go);
  engine::Object::Destroy(camGo);
  if (!drawn || !target->texture()) return nullptr;
  auto texture = engine::Texture::Packed(kSize, kSize, target->ReadPixels(true), prefabName + "_icon");
  if (!texture) return nullptr;
  Entry e;
  e.sprite = engine::Sprite::Make(texture, prefabName + "_icon");
  e.generation = engine::RenderContext::generation();
  cache[prefabName] = e;
  return e.sprite;
}

}  // namespace game
