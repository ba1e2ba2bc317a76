/*
 * Tests scene loading, objects that persist across loads, and the transform tree. Scenes are
 * registered as an index, a name and a builder; a load request is carried out while later frames
 * run, so each test asks, calls Frames, then looks. Slot components write their Awake and
 * OnDestroy calls to a shared log, which shows the order in which the old scene goes and the new
 * one wakes.
 */
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Global rather than a member, because it is read after the components that wrote their OnDestroy
// entry are gone. SetUp empties it for each test.
std::vector<std::string> g_events;

struct Slot : Component {
  std::string tag;
  explicit Slot(std::string t) : tag(std::move(t)) {}
  void Awake() override { g_events.push_back(tag + ".Awake"); }
  void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

class Scenes : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events.clear();
    SceneManager::RegisterScene(0, "Loading", [] { GameObject::Create("loader")->AddComponent<Slot>("loader"); });
    SceneManager::RegisterScene(1, "Game", [] { GameObject::Create("game")->AddComponent<Slot>("game"); });
  }
};

TEST_F(Scenes, LoadSceneSwapsAtEndOfFrameOldSceneFirst) {
  SceneManager::LoadScene(0);
  // The request alone changes nothing: the starting scene, with index -1, stays active until the
  // frame runs.
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), -1);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
  // Drops the loader's own Awake entry so that the log holds just the swap.
  g_events.clear();
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"loader.OnDestroy", "game.Awake"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(Scenes, AsyncProgressHoldsAtNinetyUntilAllowed) {
  SceneManager::LoadScene(0);
  Frames(1);
  g_events.clear();
  auto op = SceneManager::LoadSceneAsync(1);
  op->allowSceneActivation = false;
  Frames(5);
  // However many frames pass, progress stays here while activation is held back.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(g_events.empty());  // built, but dormant
  EXPECT_EQ(Object::FindObjectOfType<Slot>()->tag, "loader");
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(g_events, (std::vector<std::string>{"loader.OnDestroy", "game.Awake"}));
}

TEST_F(Scenes, PersistentObjectsSurviveLoads) {
  auto* keep = GameObject::Create("keep");
  auto* child = GameObject::Create("child", keep->transform());
  SceneManager::DontDestroyOnLoad(child);  // moves the whole tree
  Ref<GameObject> r(keep);
  SceneManager::LoadScene(1);
  Frames(2);
  EXPECT_TRUE(r);
  EXPECT_EQ(keep->scene(), SceneManager::persistentScene());
}

TEST_F(Scenes, ReparentKeepsWorldOrLocal) {
  auto* a = GameObject::Create("a");
  a->transform()->SetPosition({10, 0, 0});
  a->transform()->SetEulerAngles({0, 90, 0});
  a->transform()->SetLocalScale({2, 2, 2});
  auto* b = GameObject::Create("b");
  b->transform()->SetPosition({0, 0, 1});

  // True keeps the world pose: under a parent of scale 2, b needs a local scale of 0.5 to still
  // measure 1.
  b->transform()->SetParent(a->transform(), true);
  auto near = [](Vector3 x, Vector3 y) { return glm::length(x - y) < 1e-4f; };
  EXPECT_TRUE(near(b->transform()->position(), {0, 0, 1}));
  EXPECT_TRUE(near(b->transform()->lossyScale(), {1, 1, 1}));

  auto* c = GameObject::Create("c");
  c->transform()->SetLocalPosition({0, 0, 1});
  // False keeps the local values instead: (0,0,1) scaled by 2 is (0,0,2), turned it is (2,0,0),
  // and the parent's position makes it (12,0,0).
  c->transform()->SetParent(a->transform(), false);
  // Local (0,0,1) under a turn of 90 about Y and scale 2 lands at +X.
  EXPECT_TRUE(near(c->transform()->position(), {12, 0, 0}));
  EXPECT_EQ(a->transform()->childCount(), 2);
  // Without the second argument the world position is kept, so c does not jump when it becomes a
  // root.
  c->transform()->SetParent(nullptr);
  EXPECT_EQ(a->transform()->childCount(), 1);
  EXPECT_TRUE(near(c->transform()->position(), {12, 0, 0}));
}

TEST_F(Scenes, ReparentUnderInactiveParentDisables) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* go = GameObject::Create("go");
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->activeInHierarchy());
  // The object's own flag is untouched; the parent's state counts only in activeInHierarchy.
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(Scenes, FindBySiblingPath) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  GameObject::Create("b", a->transform());
  EXPECT_EQ(root->transform()->Find("a/b")->name(), "b");
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  // Made after "a", z would otherwise be the second child.
  GameObject::Create("z", root->transform())->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0)->name(), "z");
}

}  // namespace

namespace {

struct Marker : engine::Component {};

TEST_F(Scenes, ABuilderFindsWhatItBuiltNotWhatTheOldSceneHolds) {
  Marker* seen = nullptr;
  Marker* built = nullptr;
  SceneManager::RegisterScene(2, "Again", [&] {
    built = GameObject::Create("marker")->AddComponent<Marker>();
    // Searches the scene under construction, so the old scene's marker cannot be returned here.
    seen = SceneManager::creationScene()->FindComponent<Marker>();
  });
  GameObject::Create("old marker")->AddComponent<Marker>();
  auto op = SceneManager::LoadSceneAsync(2);
  op->allowSceneActivation = false;
  Frames(3);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(seen, built);
  EXPECT_NE(Object::FindObjectOfType<Marker>(), built);  // the old scene's comes first until the swap
}

}  // namespace
