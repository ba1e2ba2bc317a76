/*
 * Supplies the SDL window backend and fills a scene with sample content for the renderer. The
 * scene builder places a camera and a light, then shapes made through one shared helper, an
 * optional grid of extra shapes, a billboard sprite and a particle system. A small component turns
 * some of the shapes on every update. The builder returns nothing and keeps no pointers, so later
 * code has to find the objects in the scene.
 */
#include "engine/backend/WindowBackend.h"

#include <cmath>

#include "engine/backend/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Scales the turn by the frame's delta time, so the rate stays the same at any frame rate.
class DemoSpin : public Component {
 public:
  Vector3 axis = vec3::up;
  float speed = 90.f;
  void Update() override { transform()->Rotate(axis * (speed * Time::deltaTime())); }
};

GameObject* Solid(const char* name, MeshPtr mesh, const Color& c, const Vector3& pos, const Vector3& euler = {},
                  const Vector3& scale = vec3::one) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->transform()->SetEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(std::move(mesh), Material::Make(c, name));
  return go;
}

}  // namespace

// Nothing opens here: the window comes with Open or OpenWindow, and destroying the backend closes
// it.
std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<SdlBackend>(); }

void BuildDemoScene() { BuildDemoScene(DemoOptions{}); }

void BuildDemoScene(const DemoOptions& options) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0.f, 4.5f, -9.f});
  // Aimed after it is placed, because the look direction depends on the position.
  camGo->transform()->LookAt({0.f, 0.9f, 0.f});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->SetFieldOfView(60.f);
  cam->SetBackgroundColor({0.53f, 0.76f, 0.93f, 1.f});

  GameObject* lightGo = GameObject::Create("Sun");
  // From the front left and above: the camera sees lit faces and the shadows fall behind the objects.
  lightGo->transform()->SetEulerAngles({50.f, -30.f, 0.f});
  Light* light = lightGo->AddComponent<Light>();
  light->SetShadows(options.shadows ? LightShadows::Soft : LightShadows::None);
  light->SetColor({1.f, 0.96f, 0.88f, 1.f});
  light->SetIntensity(0.85f);

  GameObject* ground = Solid("DemoGround", primitives::Plane({40.f, 40.f}), {0.80f, 0.82f, 0.78f, 1.f}, {0.f, 0.f, 0.f});
  ground->GetComponent<MeshRenderer>()->SetCastShadows(false);

  // The y of each standing shape is half its height, which rests it on the ground at y 0: this 2.6
  // high box sits at 1.3.
  Solid("DemoPillar", primitives::Box({0.8f, 2.6f, 0.8f}), {0.95f, 0.55f, 0.20f, 1.f}, {-1.6f, 1.3f, 1.5f});
  Solid("RoundedBox", primitives::RoundedBox({1.2f, 0.8f, 1.2f}, 0.2f), {0.25f, 0.55f, 0.95f, 1.f}, {1.6f, 0.4f, 1.2f}, {0.f, 25.f, 0.f});
  Solid("Cylinder", primitives::Cylinder(0.45f, 1.2f), {0.30f, 0.80f, 0.40f, 1.f}, {0.2f, 0.6f, 2.8f});
  Solid("Cone", primitives::Cone(0.5f, 1.1f), {0.85f, 0.25f, 0.35f, 1.f}, {-3.2f, 0.55f, 0.2f});
  Solid("Sphere", primitives::Sphere(0.55f), {0.95f, 0.85f, 0.25f, 1.f}, {0.f, 0.55f, 0.3f});
  Solid("Capsule", primitives::Capsule(0.3f, 1.4f), {0.60f, 0.35f, 0.85f, 1.f}, {3.0f, 0.7f, 0.0f});
  Solid("Torus", primitives::Torus(0.55f, 0.16f), {0.20f, 0.75f, 0.80f, 1.f}, {-1.2f, 0.16f, -1.4f});
  GameObject* screw = Solid("Screw", primitives::Screw(), {0.72f, 0.74f, 0.78f, 1.f}, {1.3f, 2.3f, -0.4f}, {0.f, 0.f, 0.f},
                            Vector3{0.8f});
  screw->GetComponent<MeshRenderer>()->sharedMaterial()->specular = 0.8f;
  screw->AddComponent<DemoSpin>()->speed = 240.f;

  // A grid of extra primitives in front of the group, for load.
  static const char* kinds[] = {"box", "sphere", "cylinder", "rounded_box", "capsule", "cone", "torus"};
  // Smallest square grid that holds the extras: 10 objects give side 4, in rows of 4, 4 and 2.
  // With zero or a negative count side is 0, but the loop then never runs, so nothing divides by
  // it.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(0, options.extraObjects)))));
  for (int i = 0; i < options.extraObjects; ++i) {
    int gx = i % side, gz = i / side;
    // Centres the columns on x 0: with side 4 they run from -1.05 to 1.05 in steps of 0.7.
    float x = (gx - (side - 1) * 0.5f) * 0.7f, z = 4.f + gz * 0.7f;
    // Twelve hues, then they repeat. The three cosines lie a third of a turn apart, so hue 0 gives
    // red 1 and green and blue about 0.25.
    float hue = static_cast<float>(i % 12) / 12.f;
    Color c{0.5f + 0.5f * std::cos(6.2832f * hue), 0.5f + 0.5f * std::cos(6.2832f * (hue - 0.333f)),
            0.5f + 0.5f * std::cos(6.2832f * (hue - 0.667f)), 1.f};
    GameObject* g = Solid("Extra", primitives::ByName(kinds[i % 7]), c, {x, 0.25f, z}, {0.f, i * 17.f, 0.f}, Vector3{0.45f});
    // Objects 0, 5, 10 and so on spin, slower than the component's default of 90.
    if (i % 5 == 0) g->AddComponent<DemoSpin>()->speed = 60.f;
  }

  GameObject* cloud = GameObject::Create("Cloud");
  cloud->transform()->SetPosition({-2.5f, 5.0f, 6.f});
  auto* sr = cloud->AddComponent<SpriteRenderer>();
  sr->SetSprite(Sprite::Make(Texture::Cloud(128), "cloud", 32.f));
  sr->SetBillboard(true);
  sr->SetColor({1.f, 1.f, 1.f, 0.9f});

  GameObject* fountain = GameObject::Create("Sparks");
  // Straight below the screw: same x and z, at y 1.1 against 2.3.
  fountain->transform()->SetPosition({1.3f, 1.1f, -0.4f});
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->duration = 1.f;
  ps->rateOverTime = 60.f;
  ps->bursts = {{0.f, 20}};
  ps->startSpeed = 2.5f;
  ps->startSpeedRandom = 1.f;
  ps->startLifetime = 0.8f;
  ps->startLifetimeRandom = 0.4f;
  ps->startSize = 0.12f;
  ps->gravityModifier = 0.6f;
  ps->coneAngle = 30.f;
  ps->startColor = {1.f, 0.8f, 0.3f, 1.f};
  ps->colorOverLifetimeEnd = {1.f, 0.3f, 0.1f, 1.f};
  ps->sizeOverLifetimeEnd = 0.3f;
  ps->additive = true;
}

}  // namespace engine
