#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Time.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRenderer.h"

namespace engine::ui {

namespace {

struct PointerState {
  int id = 0;
  bool down = false;
  Vector2 position{0.f};
  Vector2 pressPosition{0.f};
  Ref<GameObject> pressTarget, clickTarget, dragTarget;
  bool dragging = false;
  bool eligible = false;
  bool over = false;
  int64_t overFrame = -1;
  bool seen = false;
};

struct Sample {
  int id;
  Vector2 position;
  bool down;
  bool canceled;
};

struct State {
  std::vector<PointerState> pointers;
  std::vector<Sample> fed;
  float dragThreshold = 8.f;
  bool installed = false;
  detail::Frame frame;
  // What `frame` was collected at: nothing it reads has changed while these still match.
  bool frameValid = false;
  uint64_t frameStamp = 0;
  uint64_t frameStructural = 0;
  int frameWidth = 0, frameHeight = 0;
  float framePixelRatio = 0.f;
};

// The interface's layout for this frame's input: collected again only when something it depends
// on has changed since the last time. A collect with nothing changed would find the same frame
// and move nothing, so skipping it changes no result. When only shown elements moved, only their
// subtrees are walked again.
void CollectFrameIfChanged(State& s) {
  const bool sameScreen = s.frameWidth == Screen::width() && s.frameHeight == Screen::height() &&
                          s.framePixelRatio == Screen::pixelRatio();
  if (s.frameValid && s.frameStamp == ChangeStamp::value() && sameScreen) return;
  detail::UpdateFrame(s.frame, s.frameValid && sameScreen && s.frameStructural == ChangeStamp::structural());
  s.frameValid = true;
  s.frameStamp = ChangeStamp::value();  // after the collect: its own placing of elements counts as seen
  s.frameStructural = ChangeStamp::structural();
  s.frameWidth = Screen::width();
  s.frameHeight = Screen::height();
  s.framePixelRatio = Screen::pixelRatio();
}

State& S() {
  static State s;
  return s;
}

// Dies with the systems when Engine::Reset clears them, so that Install knows to add them again.
struct InstallToken {
  ~InstallToken() { S().installed = false; }
};

PointerState& Pointer(int id) {
  auto& ps = S().pointers;
  for (auto& p : ps)
    if (p.id == id) return p;
  ps.push_back({});
  ps.back().id = id;
  return ps.back();
}

template <class H>
GameObject* HandlerObject(GameObject* from) {
  for (GameObject* g = from; g; g = g->parent())
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Calls f on every enabled component of `go` that handles H; a handler may destroy anything.
template <class H, class F>
void Send(GameObject* go, F&& f) {
  if (!go) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  }
}

GameObject* TopHit(Vector2 p) { return detail::RaycastTop(S().frame, p); }

void Step(PointerState& st, const Sample& s) {
  PointerEventData e;
  e.pointerId = st.id;
  e.position = s.position;
  e.delta = st.down ? s.position - st.position : Vector2{0.f};
  GameObject* hit = TopHit(s.position);
  st.over = hit != nullptr;
  st.overFrame = Time::frameCount();

  if (s.down && !st.down) {
    st.pressPosition = s.position;
    st.eligible = true;
    st.dragging = false;
    e.pressPosition = s.position;
    e.eligibleForClick = true;
    st.pressTarget = HandlerObject<IPointerDownHandler>(hit);
    st.clickTarget = HandlerObject<IPointerClickHandler>(hit);
    st.dragTarget = HandlerObject<IDragHandler>(hit);
    st.down = true;
    st.position = s.position;
    Send<IPointerDownHandler>(st.pressTarget.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    return;
  }
  e.pressPosition = st.pressPosition;
  if (s.down && st.down) {
    st.position = s.position;
    GameObject* drag = st.dragTarget.Get();
    if (!st.dragging && drag && glm::length(s.position - st.pressPosition) >= S().dragThreshold) {
      st.dragging = true;
      st.eligible = false;
      e.dragging = true;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // A press that turns into a drag no longer counts as a press of the button under it.
      PointerEventData up = e;
      Send<IPointerUpHandler>(st.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
      st.pressTarget = nullptr;
    }
    e.dragging = st.dragging;
    e.eligibleForClick = st.eligible;
    if (st.dragging && e.delta != Vector2{0.f})
      Send<IDragHandler>(st.dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    return;
  }
  if (!s.down && st.down) {
    st.down = false;
    st.position = s.position;
    e.dragging = st.dragging;
    e.eligibleForClick = st.eligible && !s.canceled;
    Ref<GameObject> press = st.pressTarget, click = st.clickTarget, drag = st.dragTarget;
    bool wasDragging = st.dragging;
    st.pressTarget = nullptr;
    st.clickTarget = nullptr;
    st.dragTarget = nullptr;
    st.dragging = false;
    Send<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (e.eligibleForClick && click && HandlerObject<IPointerClickHandler>(hit) == click.Get())
      Send<IPointerClickHandler>(click.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (wasDragging) Send<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    return;
  }
  st.position = s.position;  // hovering
}

}  // namespace

bool UIEventSystem::IsPointerOverGameObject(int pointerId) {
  for (auto& p : S().pointers)
    if (p.id == pointerId && p.overFrame == Time::frameCount()) return p.over;
  // Not seen by this frame's pass (asked before it, or a pointer it does not track): look now.
  std::optional<Touch> t = Input::FindTouch(pointerId);
  if (!t) return false;
  S().frameValid = false;  // the frame is the pass's; this look may find it changed by Update code
  detail::UpdateFrame(S().frame, false);
  return TopHit(t->position) != nullptr;
}

std::vector<GameObject*> UIEventSystem::RaycastAll(Vector2 screenPoint) {
  // The pass's frame serves while nothing has changed since it was taken (the bot and the
  // script ask once per candidate button a frame).
  CollectFrameIfChanged(S());
  std::vector<GameObject*> out;
  detail::Raycast(S().frame, screenPoint, out);
  return out;
}

GameObject* UIEventSystem::RaycastTop(Vector2 screenPoint) {
  CollectFrameIfChanged(S());
  return detail::RaycastTop(S().frame, screenPoint);
}

float UIEventSystem::dragThreshold() { return S().dragThreshold; }
void UIEventSystem::SetDragThreshold(float pixels) { S().dragThreshold = pixels < 0.f ? 0.f : pixels; }

void UIEventSystem::Install() {
  static bool providerSet = false;
  if (!providerSet) {
    EventSystem::SetProvider([](int fingerId) { return UIEventSystem::IsPointerOverGameObject(fingerId); });
    providerSet = true;
  }
  if (S().installed) return;
  S().installed = true;
  ResetPointers();
  auto token = std::make_shared<InstallToken>();
  Engine::AddSystem(FramePhase::BeforeUpdate, [token] { UIEventSystem::ProcessInput(); });
  Engine::AddSystem(FramePhase::Render, [token] { detail::PrepareUIForScene(); }, -500);
  Engine::AddSystem(FramePhase::Render, [token] { detail::RenderUI(); }, 100);
}

void UIEventSystem::ProcessInput() {
  auto& s = S();
  CollectFrameIfChanged(s);
  std::vector<Sample> samples;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    samples.push_back({t.fingerId, t.position, !ended, t.phase == TouchPhase::Canceled});
  }
  for (auto& f : s.fed) {
    auto it = std::find_if(samples.begin(), samples.end(), [&](const Sample& x) { return x.id == f.id; });
    if (it != samples.end())
      *it = f;
    else
      samples.push_back(f);
  }
  s.fed.clear();
  // The mouse without a button held still hovers (it is a touch only while held).
  if (std::none_of(samples.begin(), samples.end(), [](const Sample& x) { return x.id == kMousePointerId; }))
    if (auto m = Input::FindTouch(kMousePointerId)) samples.push_back({kMousePointerId, m->position, false, false});

  for (auto& p : s.pointers) p.seen = false;
  for (const Sample& smp : samples) {
    PointerState& st = Pointer(smp.id);
    st.seen = true;
    Step(st, smp);
  }
  // A pointer that vanished while down (a lost touch) is released where it was, without a click.
  for (size_t i = 0; i < s.pointers.size(); ++i) {
    PointerState& st = s.pointers[i];
    if (!st.seen && st.down) Step(st, {st.id, st.position, false, true});
  }
  s.pointers.erase(std::remove_if(s.pointers.begin(), s.pointers.end(),
                                  [](const PointerState& p) { return !p.seen && !p.down; }),
                   s.pointers.end());
}

void UIEventSystem::FeedPointer(int pointerId, Vector2 position, bool down) {
  S().fed.push_back({pointerId, position, down, false});
}

void UIEventSystem::ResetPointers() {
  S().frameValid = false;  // called again after Engine::Reset, whose objects the frame pointed at
  S().pointers.clear();
  S().fed.clear();
}

}  // namespace engine::ui
