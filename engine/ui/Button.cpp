#include "engine/ui/Button.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

namespace {
// Never freed: buttons of scenes torn down at exit still unregister after statics are gone.
std::vector<Button*>& Live() {
  static auto* list = new std::vector<Button*>;
  return *list;
}

// Buttons by binding label, for the searches by label (the bot's and the script's `tap`); looked
// up by a view of the label, without making a string of it.
struct LabelHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using BindingIndex = std::unordered_map<std::string, std::vector<Button*>, LabelHash, std::equal_to<>>;
BindingIndex& ByBinding() {
  static auto* index = new BindingIndex;
  return *index;
}

// SceneManager::loadedScenes() without a list made for every look (the bot looks many times a
// frame): the active scene, then the persistent one.
using LoadedScenes = std::array<Scene*, 2>;
LoadedScenes Loaded() { return {SceneManager::GetActiveScene(), SceneManager::persistentScene()}; }

// Where the button stands in the loaded scenes: scene, root, child indices down to its object,
// then its place among the object's components; empty when no loaded scene holds it. The
// component's place counts from INT_MIN so that an object's buttons come before its children's.
std::vector<int> HierarchyKey(const Button& b, const LoadedScenes& scenes) {
  std::vector<int> key;
  GameObject* go = b.gameObject();
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &b) key.push_back(std::numeric_limits<int>::min() + static_cast<int>(i));
  for (; go->parent(); go = go->parent()) {
    const auto& siblings = go->parent()->children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == go) key.push_back(static_cast<int>(i));
  }
  for (size_t si = 0; si < scenes.size(); ++si) {
    if (!scenes[si]) continue;
    const auto& roots = scenes[si]->rootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == go) {
        key.push_back(static_cast<int>(i));
        key.push_back(static_cast<int>(si));
        std::reverse(key.begin(), key.end());
        return key;
      }
  }
  return {};
}
}  // namespace

Button::Button() {
  liveIndex_ = Live().size();
  Live().push_back(this);
}

Button::~Button() {
  // The last button takes this one's place: a scene's hundreds of buttons freed one by one
  // shifted the list once each.
  auto& l = Live();
  if (liveIndex_ < l.size() && l[liveIndex_] == this) {
    l[liveIndex_] = l.back();
    l[liveIndex_]->liveIndex_ = liveIndex_;
    l.pop_back();
  }
  auto& index = ByBinding();
  for (const std::string& binding : bindings_)
    if (auto it = index.find(binding); it != index.end()) {
      auto& list = it->second;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
      if (list.empty()) index.erase(it);
    }
}

namespace {
// Whether a loaded scene holds the button's object: what an empty HierarchyKey says, without the key.
bool InLoadedScene(const Button& b, const LoadedScenes& scenes) {
  GameObject* go = b.gameObject();
  while (go->parent()) go = go->parent();
  for (Scene* scene : scenes) {
    if (!scene) continue;
    for (const auto& root : scene->rootObjects())
      if (root.get() == go) return true;
  }
  return false;
}

// The candidates that `keep` accepts on active objects of the loaded scenes, in hierarchy order
// (the keys are unique, so the order does not depend on the candidates' order).
template <class Keep>
void Ordered(const std::vector<Button*>& candidates, Keep&& keep, std::vector<Button*>& out) {
  out.clear();
  const LoadedScenes scenes = Loaded();
  // One candidate alone (most labels name one button) needs no key beyond its being in a loaded scene.
  Button* only = nullptr;
  size_t kept = 0;
  for (Button* b : candidates) {
    GameObject* go = b->gameObject();
    if (!go || !go->activeInHierarchy() || !keep(*b)) continue;
    only = b;
    if (++kept > 1) break;
  }
  if (kept == 0) return;
  if (kept == 1) {
    if (InLoadedScene(*only, scenes)) out.push_back(only);
    return;
  }
  std::vector<std::pair<std::vector<int>, Button*>> found;
  for (Button* b : candidates) {
    GameObject* go = b->gameObject();
    if (!go || !go->activeInHierarchy() || !keep(*b)) continue;
    std::vector<int> key = HierarchyKey(*b, scenes);
    if (!key.empty()) found.emplace_back(std::move(key), b);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
}
}  // namespace

std::vector<Button*> Button::InHierarchyOrder(const std::function<bool(const Button&)>& keep) {
  std::vector<Button*> out;
  Ordered(Live(), keep, out);
  return out;
}

std::vector<Button*> Button::BoundInHierarchyOrder(std::string_view binding) {
  std::vector<Button*> out;
  BoundInHierarchyOrder(binding, out);
  return out;
}

void Button::BoundInHierarchyOrder(std::string_view binding, std::vector<Button*>& out) {
  auto& index = ByBinding();
  auto it = index.find(binding);
  if (it == index.end()) {
    out.clear();
    return;
  }
  Ordered(it->second, [](const Button&) { return true; }, out);
}

void Button::Bind(std::string binding, const Component* owner, std::function<void()> handler) {
  AddBinding(std::move(binding));
  if (handler) onClick.AddListener(owner, std::move(handler));
}

void Button::AddBinding(std::string binding) {
  if (HasBinding(binding)) return;
  ByBinding()[binding].push_back(this);
  bindings_.push_back(std::move(binding));
}

bool Button::HasBinding(std::string_view binding) const {
  return std::find(bindings_.begin(), bindings_.end(), binding) != bindings_.end();
}

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressedBy_ = kNone;
  ApplyLook();
}

Graphic* Button::targetGraphic() const {
  if (targetSet_) return target_.Get();
  return gameObject()->GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::white());
  target_ = Ref<Graphic>(g);
  targetSet_ = true;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!interactable_)
    g->SetTint(disabled_);
  else if (pressedBy_ != kNone)
    g->SetTint(pressed_);
  else
    g->SetTint(normal_);
}

bool Button::IsTappable() const {
  Vector2 centre;
  return IsTappable(centre);
}

bool Button::IsTappable(Vector2& centre) const {
  if (!isActiveAndEnabled() || !interactable_) return false;
  auto* rt = RectTransform::Of(transform());
  Canvas* c = nullptr;
  for (const GameObject* g = gameObject(); g && !c; g = g->parent()) c = Canvas::Of(g);
  if (!rt || !c || !c->isShown() || !c->rootCanvas()->isActiveAndEnabled()) return false;
  Rect r = rt->rect();
  if (r.width <= 0.f || r.height <= 0.f) return false;
  // One matrix for the screen rectangle and the centre: it places the same elements the same way
  // each time it is asked.
  const Matrix4x4 m = rt->canvasToScreenMatrix();
  Rect s = RectTransform::ScreenRectOf(m, r);
  if (s.width < 0.5f || s.height < 0.5f) return false;  // scaled to nothing
  centre = RectTransform::ToScreen(m, r.center());
  if (centre.x < 0.f || centre.y < 0.f || centre.x > static_cast<float>(Screen::width()) ||
      centre.y > static_cast<float>(Screen::height()))
    return false;
  // Clipped away by a mask above it (a page of a scroll view that is not shown)?
  for (GameObject* g = gameObject()->parent(); g; g = g->parent()) {
    bool mask = false;
    for (auto& comp : g->components())
      if (comp->kind() == Kind::RectMask) {
        mask = comp->isActiveAndEnabled();
        break;
      }
    auto* mrt = RectTransform::Of(g->transform());
    if (mask && mrt && !mrt->ContainsScreenPoint(centre)) return false;
  }
  return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  pressedBy_ = e.pointerId;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (pressedBy_ != e.pointerId) return;
  pressedBy_ = kNone;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  pressedBy_ = kNone;
  ApplyLook();
}


}  // namespace engine::ui
