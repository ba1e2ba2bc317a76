/*
 * Checks in which order and how often the engine calls component hooks, and what happens when
 * objects are created, hidden, moved or destroyed in the middle of a frame. Components append
 * tagged entries to a shared log, the tests run frames of 1/60 s, and Take() hands out the entries
 * since the last call and empties the log. Many tests call Take() just to drop entries that belong
 * to the preparation. Changes during a frame are made from a Probe's onUpdate or from a system, so
 * they happen while the engine is going through its lists.
 */
#include <string>
#include <vector>

#include <algorithm>
#include <functional>

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

struct Probe : Component {
  std::string tag;
  std::function<void(Probe*)> onUpdate;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  // The entry is written before the callback runs, so whatever the callback causes comes after it
  // in the log.
  void Update() override {
    g_log.push_back(tag + ".Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
  void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { g_log.push_back(tag + (p ? ".Pause" : ".Resume")); }
};

// Overrides no per-frame hook: the passes learn to leave it (and its class) out.
struct Quiet : Component {};
// Overrides Update only: leaving its class out of the other passes must not drop its Updates.
struct UpdateOnly : Component {
  std::string tag;
  explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
  void Update() override { g_log.push_back(tag + ".Update"); }
};

class Lifecycle : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_log.clear();
  }
  // Returns the entries and leaves the log empty in one step, so each comparison covers only what
  // happened since the one before.
  static std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CreationThenFirstFrameOrder) {
  GameObject::Create("a")->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
  // Start waits for the first frame, while Awake and OnEnable already ran inside AddComponent.
  Frames(1);  // 1/60 s: no fixed step yet
  EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
  Frames(1);  // 2/60 s > 0.02: one fixed step before Update
  EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FixedUpdateRunsAtFiftyHertz) {
  GameObject::Create("a")->AddComponent<Probe>("a");
  // Sixty frames are one second, and one second divided by the 0.02 s step gives 50; frames and
  // fixed steps do not line up, so the remainder must be carried from frame to frame.
  Frames(60);
  int fixed = 0;
  for (auto& s : g_log) fixed += s == "a.FixedUpdate";
  EXPECT_EQ(fixed, 50);
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto* spawner = GameObject::Create("s")->AddComponent<Probe>("s");
  spawner->onUpdate = [](Probe* self) {
    GameObject::Create("b")->AddComponent<Probe>("b");
    // Cleared after the first call, so just one b is made.
    self->onUpdate = nullptr;
  };
  Frames(1);
  // Drops frame 1, in which b was made and ran its Awake at once; only its Start is left for the
  // next frame.
  Take();
  Frames(1);
  auto log = Take();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "b.Start");  // before any Update of the frame
}

TEST_F(Lifecycle, PassesSkipTheBaseHooksAndKeepCreationOrder) {
  // Keeps the tags of the Update entries in order. The dot is part of the comparison, so
  // LateUpdate and FixedUpdate, whose last seven letters are eUpdate and dUpdate, do not match.
  auto updates = [] {
    V out;
    for (auto& s : Take())
      if (s.size() > 7 && s.compare(s.size() - 7, 7, ".Update") == 0) out.push_back(s.substr(0, s.size() - 7));
    return out;
  };
  GameObject* quiet1 = GameObject::Create("q1");
  quiet1->AddComponent<Quiet>();
  GameObject::Create("a")->AddComponent<UpdateOnly>("a");
  GameObject* b = GameObject::Create("b");
  b->SetActive(false);
  b->AddComponent<Probe>("b");  // not started while hidden
  GameObject::Create("q2")->AddComponent<Quiet>();
  Frames(2);
  EXPECT_EQ(updates(), (V{"a", "a"}));

  // Freeing an earlier component moves every later one down the registry.
  Object::Destroy(quiet1);
  // b starts only now but was created before c, so it has to update before c: the order follows
  // creation, not the first start.
  b->SetActive(true);
  GameObject::Create("c")->AddComponent<UpdateOnly>("c");
  GameObject::Create("q3")->AddComponent<Quiet>();
  Frames(1);
  EXPECT_EQ(updates(), (V{"a", "b", "c"}));
  // Destroy takes effect at the end of a frame, so the frame before still had the quiet component
  // in the registry and this one is the first without it. The order must be the same in both.
  Frames(1);
  EXPECT_EQ(updates(), (V{"a", "b", "c"}));

  // A disabled component is left out while disabled and comes back in its old place.
  GameObject::Find("a")->GetComponent<UpdateOnly>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(updates(), (V{"b", "c"}));
  GameObject::Find("a")->GetComponent<UpdateOnly>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(updates(), (V{"a", "b", "c"}));

  // Freeing one of the updated components: the others keep their order, a new one comes after.
  Object::Destroy(GameObject::Find("a"));
  // The destroyed object still updates in this frame, so its entries are thrown away before the
  // order is checked.
  Frames(1);
  Take();
  GameObject::Create("d")->AddComponent<UpdateOnly>("d");
  Frames(1);
  EXPECT_EQ(updates(), (V{"b", "c", "d"}));
}

TEST_F(Lifecycle, DeactivateActivateDestroyDuringUpdate) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>("c");
  Frames(1);
  Take();

  // Made outside the parent, so it goes on updating while the parent is hidden, and after the
  // child, so the child has had its Update when the driver acts.
  auto* driver = GameObject::Create("d")->AddComponent<Probe>("d");
  int step = 0;
  // One change per frame: hide, show, destroy.
  driver->onUpdate = [&](Probe*) {
    if (step == 0) parent->SetActive(false);
    if (step == 1) parent->SetActive(true);
    if (step == 2) Object::Destroy(parent);
    ++step;
  };
  Take();
  Frames(1);
  auto f1 = Take();
  EXPECT_NE(std::find(f1.begin(), f1.end(), "c.OnDisable"), f1.end());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(1);
  auto f2 = Take();
  EXPECT_NE(std::find(f2.begin(), f2.end(), "c.OnEnable"), f2.end());
  // Being shown again runs OnEnable but never a second Awake.
  EXPECT_EQ(std::count(f2.begin(), f2.end(), "c.Awake"), 0);
  // The child is freed in the next frame and the bare pointer may not be used after that; the Ref
  // can still be asked and then reads as empty.
  Ref<GameObject> ref(child);
  Frames(1);
  auto f3 = Take();
  // Destroyed at the end of the frame: it still updated this frame, then disabled and destroyed.
  auto upd = std::find(f3.begin(), f3.end(), "c.Update");
  auto dis = std::find(f3.begin(), f3.end(), "c.OnDisable");
  auto des = std::find(f3.begin(), f3.end(), "c.OnDestroy");
  ASSERT_NE(des, f3.end());
  EXPECT_LT(upd, dis);
  EXPECT_LT(dis, des);
  EXPECT_FALSE(ref);
}

// A hidden object shields everything below it: showing or hiding what is above it reaches only the
// objects that really change, in tree order; re-parenting follows the new parent's state.
TEST_F(Lifecycle, ActivationReachesOnlyTheObjectsThatChangeInTreeOrder) {
  // The tree is root, a, and below a the two branches hidden with deep and shown with leaf. Each
  // Probe carries the name of its object, so the log shows how far a change got.
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  a->AddComponent<Probe>("a");
  auto* hidden = GameObject::Create("hidden", a->transform());
  hidden->SetActive(false);
  hidden->AddComponent<Probe>("hidden");
  GameObject::Create("deep", hidden->transform())->AddComponent<Probe>("deep");
  auto* shown = GameObject::Create("shown", a->transform());
  shown->AddComponent<Probe>("shown");
  GameObject::Create("leaf", shown->transform())->AddComponent<Probe>("leaf");
  Take();

  root->SetActive(false);
  // Neither hidden nor deep appears, because they were inactive before and nothing changed for
  // them.
  EXPECT_EQ(Take(), (V{"a.OnDisable", "shown.OnDisable", "leaf.OnDisable"}));
  root->SetActive(true);
  EXPECT_EQ(Take(), (V{"a.OnEnable", "shown.OnEnable", "leaf.OnEnable"}));
  hidden->SetActive(true);
  // Their components were added while the branch was inactive, so the first showing also brings
  // the Awake calls, and the parent finishes both hooks before the child begins.
  EXPECT_EQ(Take(), (V{"hidden.Awake", "hidden.OnEnable", "deep.Awake", "deep.OnEnable"}));
  // Hidden again so that it can serve as an inactive parent for the move below.
  hidden->SetActive(false);
  Take();
  shown->transform()->SetParent(hidden->transform());
  EXPECT_EQ(Take(), (V{"shown.OnDisable", "leaf.OnDisable"}));
  // Find by name passes over inactive objects; leaf still exists.
  EXPECT_FALSE(GameObject::Find("leaf"));
  shown->transform()->SetParent(root->transform());
  // Back under an active parent they are only enabled, since their Awake ran when they were made.
  EXPECT_EQ(Take(), (V{"shown.OnEnable", "leaf.OnEnable"}));
}

// A phase runs its systems as they stood when it began: one added or removed by a system takes
// effect from the next run of the phase; the phases keep apart, each in its own order.
TEST_F(Lifecycle, SystemsAddedOrRemovedDuringAPhaseCountFromItsNextRun) {
  int frame = 0;
  Engine::AddSystem(FramePhase::LateUpdate, [] { g_log.push_back("late"); });
  // The last argument sets the order within the phase: this system is added before 'first' and
  // still runs after it, because 2 is greater than 1.
  int second = Engine::AddSystem(FramePhase::Update, [] { g_log.push_back("second"); }, 2);
  // In frame 1 it adds a system that runs from frame 2 on. In frame 2 it removes 'second', which
  // still runs in that frame and is gone in frame 3.
  Engine::AddSystem(FramePhase::Update, [&] {
    g_log.push_back("first");
    if (++frame == 1) Engine::AddSystem(FramePhase::Update, [] { g_log.push_back("added"); }, 3);
    if (frame == 2) Engine::RemoveSystem(second);
  }, 1);
  Frames(1);
  EXPECT_EQ(Take(), (V{"first", "second", "late"}));
  Frames(1);
  EXPECT_EQ(Take(), (V{"first", "second", "added", "late"}));
  Frames(1);
  EXPECT_EQ(Take(), (V{"first", "added", "late"}));
}

TEST_F(Lifecycle, InactiveObjectDoesNotAwakeUntilActivated) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Probe>("a");
  EXPECT_TRUE(Take().empty());
  // Frames alone must not wake it: neither Awake nor Start may come before the object is active.
  Frames(2);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotEnable) {
  auto* go = GameObject::Create("a");
  Probe* p;
  {
    BuildScope scope;
    p = go->AddComponent<Probe>("a");
    // Inside the scope nothing has been called yet, so the component can be disabled before its
    // first OnEnable; without the scope AddComponent would already have run it.
    p->SetEnabled(false);
    EXPECT_TRUE(Take().empty());  // dormant while building
  }
  // Awake depends on the object being active, OnEnable on the component being enabled as well.
  EXPECT_EQ(Take(), (V{"a.Awake"}));
  Frames(1);
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (V{"a.OnEnable"}));
  Frames(1);
  // Start was held back through the disabled frame and comes first in the first frame after
  // enabling.
  EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(Lifecycle, DestroyTwiceAndDestroyComponentOnly) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  Take();
  Object::Destroy(p);
  // The second request comes while the first is still waiting for the end of the frame, and must
  // not lead to a second OnDestroy.
  Object::Destroy(p);
  Frames(1);
  auto log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.OnDestroy"), 1);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  // Destroying a component leaves its object alive, with the transform in place.
  EXPECT_NE(go->transform(), nullptr);
}

TEST_F(Lifecycle, DelayedDestroy) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> r(go);
  Object::Destroy(go, 0.5f);
  // Half a second is 30 frames. The checks stand at 29 and 31, one on each side, so rounding in
  // the summed time cannot decide the result.
  Frames(29);
  EXPECT_TRUE(r);
  Frames(2);
  EXPECT_FALSE(r);
}

TEST_F(Lifecycle, ApplicationPauseReachesActiveComponents) {
  GameObject::Create("a")->AddComponent<Probe>("a");
  auto* off = GameObject::Create("b");
  off->AddComponent<Probe>("b");
  // Hidden after its Awake, so b is fully set up and misses the pause only because it is inactive.
  off->SetActive(false);
  Take();
  Engine::SendApplicationPause(true);
  Engine::SendApplicationPause(false);
  EXPECT_EQ(Take(), (V{"a.Pause", "a.Resume"}));
}

struct Manager : Component {
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};
// Searches from its own Awake, the earliest moment at which another component of the same build
// may not have been woken.
struct Seeker : Component {
  Manager* found = nullptr;
  void Awake() override { found = Object::FindObjectOfType<Manager>(); }
};

TEST_F(Lifecycle, FindObjectOfTypeSeesComponentsNotYetAwake) {
  Seeker* seeker;
  {
    // Holds back every Awake until both objects exist; without it the seeker would search as soon
    // as it was added, before there was a manager.
    BuildScope scope;
    seeker = GameObject::Create("seeker")->AddComponent<Seeker>();
    GameObject::Create("manager")->AddComponent<Manager>();
  }
  EXPECT_NE(seeker->found, nullptr);
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Seeker>(true), seeker);
}

TEST_F(Lifecycle, PrefabInstantiateAndCopy) {
  // The function builds the tree under the parent it is given and returns the root; it makes no
  // difference to it whether it runs for the first instance or a later one.
  auto prefab = Prefab::Make("box", [](Transform* parent) {
    auto* root = GameObject::Create("box", parent);
    GameObject::Create("lid", root->transform())->AddComponent<Probe>("lid");
    root->transform()->SetLocalPosition({1, 2, 3});
    return root;
  });
  auto* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({10, 0, 0});
  GameObject* a = Instantiate(prefab, holder->transform());
  // The hooks of the lid run once for the finished instance.
  EXPECT_EQ(Take(), (V{"lid.Awake", "lid.OnEnable"}));
  // The local position 1, 2, 3 is kept under the holder at 10, 0, 0, which gives 11, 2, 3 in the
  // world.
  EXPECT_EQ(a->transform()->position(), Vector3(11, 2, 3));
  // Copying an instance works because it knows the prefab it came from, and the copy remembers the
  // same one.
  GameObject* b = Instantiate(a);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform()->childCount(), 1);
  EXPECT_EQ(b->sourcePrefab(), prefab);
  LogCapture cap;
  // The holder was put together by hand and has no prefab to build from, so the call logs a
  // message and returns null.
  EXPECT_EQ(Instantiate(holder), nullptr);
  EXPECT_TRUE(cap.Contains("Instantiate:"));
}

}  // namespace
