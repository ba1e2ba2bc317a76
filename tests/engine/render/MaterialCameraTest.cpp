/*
 * Checks how materials, cameras and lights behave when read back through the engine's objects,
 * without drawing a picture. Each test builds its own GameObjects, changes a setting and asks the
 * component or a static lookup such as Camera::main() what it now sees. Material tests turn on who
 * holds the same handle. Camera tests run points through the projection and back, and the lookup
 * tests switch objects on and off between questions, so the order of their lines matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class RenderSceneTest : public enginetest::EngineTest {};

TEST_F(RenderSceneTest, SharedMaterialReachesEveryRendererButCopiesAndOwnMaterialsDoNot) {
  MaterialPtr base = Material::Make(Color::white());
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(primitives::Box(), base);
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(primitives::Box(), base);
  // The colour changes after both renderers were made, so red can reach b only if it holds the
  // same material and not a copy taken at creation.
  base->SetColor("_Color", Color::red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());

  // One copy per band, each with its own colour; the source stays as it was.
  MaterialPtr good = Material::Copy(base), bad = Material::Copy(base);
  good->SetColor("_Color", Color::green());
  // This overload and the "_Color" one above must write the same property, since color() reads
  // both back.
  bad->SetColor(Color::blue());
  EXPECT_EQ(base->GetColor("_Color"), Color::red());
  EXPECT_EQ(good->color(), Color::green());
  EXPECT_EQ(bad->color(), Color::blue());

  // material() detaches this renderer from the shared one, once.
  const MaterialPtr& own = a->material();
  EXPECT_NE(own, base);
  EXPECT_EQ(&a->material(), &own);
  own->SetColor(Color::black());
  // b still shares base, so black on a's own material must not show here.
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
  a->SetSharedMaterial(good);
  EXPECT_EQ(a->sharedMaterial(), good);
}

TEST_F(RenderSceneTest, CameraProjectsTheLeftHandedWorldOntoTheScreen) {
  Screen::SetSize(540, 960);
  GameObject* go = GameObject::Create("cam");
  // Ten units back along Z, so the world origin lies 10 ahead. That is the z expected from
  // WorldToScreenPoint, while x and y are half of 540 and 960.
  go->transform()->SetPosition({0.f, 0.f, -10.f});
  Camera* cam = go->AddComponent<Camera>();
  Vector3 centre = cam->WorldToScreenPoint({0.f, 0.f, 0.f});
  EXPECT_NEAR(centre.x, 270.f, 0.5f);
  EXPECT_NEAR(centre.y, 480.f, 0.5f);
  EXPECT_NEAR(centre.z, 10.f, 1e-4f);
  // +X is on the right, +Y is up (smaller y in window pixels).
  EXPECT_GT(cam->WorldToScreenPoint({1.f, 0.f, 0.f}).x, 270.f);
  EXPECT_LT(cam->WorldToScreenPoint({0.f, 1.f, 0.f}).y, 480.f);
  // The GL matrix puts what is ahead inside the depth range, and what is behind outside.
  Vector4 ahead = cam->viewProjectionGL() * Vector4(0.f, 0.f, 0.f, 1.f);
  // At z = -20 the point is 10 behind the camera, which gives a negative w.
  Vector4 behind = cam->viewProjectionGL() * Vector4(0.f, 0.f, -20.f, 1.f);
  EXPECT_GT(ahead.w, 0.f);
  EXPECT_LT(std::fabs(ahead.z / ahead.w), 1.f);
  EXPECT_LT(behind.w, 0.f);

  Ray r = cam->ScreenPointToRay({270.f, 480.f});
  EXPECT_NEAR(r.direction.z, 1.f, 1e-4f);
  // The round trip works only because the screen point carries its depth in z, here 3 - (-10) =
  // 13.
  Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint({2.f, -1.f, 3.f}));
  EXPECT_NEAR(glm::length(back - Vector3{2.f, -1.f, 3.f}), 0.f, 1e-3f);

  cam->SetFieldOfView(500.f);
  EXPECT_LE(cam->fieldOfView(), 179.f);
}

TEST_F(RenderSceneTest, MainCameraPrefersTheTaggedOneAndSkipsDisabledCameras) {
  Camera* first = GameObject::Create("first")->AddComponent<Camera>();
  GameObject* tagged = GameObject::Create("tagged");
  tagged->tag = "MainCamera";
  Camera* mainCam = tagged->AddComponent<Camera>();
  // The tagged camera was made second, so creation order alone would give the other one.
  EXPECT_EQ(Camera::main(), mainCam);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderSceneTest, LightShinesAlongItsForwardAndClampsItsSettings) {
  GameObject* go = GameObject::Create("sun");
  // A quarter turn about X takes the forward axis from +Z to -Y, straight down.
  go->transform()->SetEulerAngles({90.f, 0.f, 0.f});
  Light* l = go->AddComponent<Light>();
  EXPECT_EQ(Light::main(), l);
  EXPECT_NEAR(l->direction().y, -1.f, 1e-4f);
  l->SetShadowStrength(3.f);
  EXPECT_EQ(l->shadowStrength(), 1.f);
  l->SetShadows(LightShadows::None);
  EXPECT_EQ(l->shadows(), LightShadows::None);
}

TEST_F(RenderSceneTest, MainLightIsTheFirstEnabledOneAndForgetsDestroyedLights) {
  Light* first = GameObject::Create("first")->AddComponent<Light>();
  GameObject* second = GameObject::Create("second");
  Light* other = second->AddComponent<Light>();
  EXPECT_EQ(Light::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Light::main(), other);
  Object::Destroy(second);
  // Destroy only queues the object, so the queue is run by hand. With first still disabled, no
  // light is left to find.
  Engine::ProcessDestroyQueue();
  EXPECT_EQ(Light::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Light::main(), first);
}

}  // namespace
