#include "engine/ui/UIFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui::detail {

namespace {
std::vector<Ref<Canvas>>& Canvases() {
  static std::vector<Ref<Canvas>> list;
  return list;
}

// Position of an object in the loaded scenes' hierarchy, for ordering root canvases.
void HierarchyKey(GameObject* go, std::vector<int>& key) {
  key.clear();
  for (GameObject* g = go; g; g = g->parent()) key.push_back(g->transform()->GetSiblingIndex());
  auto scenes = SceneManager::loadedScenes();
  int si = static_cast<int>(std::find(scenes.begin(), scenes.end(), go->scene()) - scenes.begin());
  key.push_back(si);
  std::reverse(key.begin(), key.end());
}
}  // namespace

void RegisterCanvas(Canvas* c) {
  auto& l = Canvases();
  for (auto& r : l)
    if (r.Get() == c) return;
  l.emplace_back(c);
}

void UnregisterCanvas(Canvas* c) {
  auto& l = Canvases();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Ref<Canvas>& r) { return !r || r.Get() == c; }), l.end());
}

namespace {
// The number of the last walk that noted itself on the elements: only the frame it made can be
// updated in part.
uint64_t& LastRecordedWalk() {
  static uint64_t n = 0;
  return n;
}

std::vector<Transform*>& Listed() {
  static std::vector<Transform*> list;
  return list;
}
}  // namespace

struct FrameWalker {
  Frame& frame;
  uint64_t record = 0;    // the walk's number noted on every element met, 0 to note nothing
  bool refresh = false;   // overwrite the items noted before instead of adding them
  bool mismatch = false;  // a refresh met the frame not shaped as noted

  // True when the subtree holds a hit-test target.
  bool Walk(GameObject* go, const Matrix4x4& parentM, const Rect& parentRect, bool clipped, Rect clip,
            size_t layer) {
    if (!go->activeInHierarchy()) return false;
    if (!go->isInterface()) return false;  // a plain object under a canvas is not part of the interface
    auto* rt = static_cast<RectTransform*>(go->transform());
    if (refresh && rt->walked_.walk != record) {
      mismatch = true;
      return false;
    }
    // Hit tests skip what no touch can land on: a subtree without targets (the combo's words and
    // icon sliding by) stays as it was noted. Whether a subtree holds one changes only with what
    // the structural count sees (shown, hidden, enabled, a graphic's target flag).
    if (refresh && !rt->walked_.targets) return false;
    if (record) {
      rt->walked_.clippedIn = clipped;
      rt->walked_.clipIn = clip;
      rt->walked_.root = false;
    }
    rt->SyncIn(parentRect);
    Matrix4x4 m = parentM * rt->localMatrix();
    Rect r = rt->RectIn(parentRect);
    return Visit(go, rt, m, r, clipped, clip, layer);
  }

  void Root(RectTransform* rt, size_t layer) {
    if (record) {
      rt->walked_.clippedIn = false;
      rt->walked_.clipIn = Rect{};
      rt->walked_.root = true;
    }
    Visit(rt->gameObject(), rt, rt->localMatrix(), rt->RectIn(Rect{}), false, Rect{}, layer);
  }

  size_t NewLayer(int order) {
    Layer l;
    if (!frame.spare.empty()) {
      l = std::move(frame.spare.back());
      frame.spare.pop_back();
    }
    l.order = order;
    l.made = static_cast<uint32_t>(frame.layers.size());
    frame.layers.push_back(std::move(l));
    return frame.layers.size() - 1;
  }

  bool Visit(GameObject* go, RectTransform* rt, const Matrix4x4& m, const Rect& r, bool clipped, Rect clip,
             size_t layer) {
    bool masked = false;
    bool targets = false;
    {
      std::vector<DrawItem>& items = frame.layers[refresh ? frame.layerAt[layer] : layer].items;
      RectTransform::WalkRecord& w = rt->walked_;
      const size_t first = refresh ? w.firstItem : items.size();
      size_t at = first;
      for (auto& c : go->components()) {
        Component* comp = c.get();
        if (comp == rt) continue;
        if (comp->kind() == Component::Kind::Graphic) {
          auto* g = static_cast<Graphic*>(comp);
          if (!g->isActiveAndEnabled()) continue;
          targets = targets || g->raycastTarget();
          if (!refresh) {
            items.push_back({g, m, r, clipped, clip});
          } else if (at < items.size() && items[at].graphic == g) {
            items[at] = {g, m, r, clipped, clip};
          } else {
            mismatch = true;
            return false;
          }
          ++at;
        } else if (comp->kind() == Component::Kind::RectMask) {
          if (comp->isActiveAndEnabled()) masked = true;
        }
      }
      if (refresh && at - first != w.items) {
        mismatch = true;
        return false;
      }
      if (record) {
        w.walk = record;
        w.matrix = m;
        w.rect = r;
        w.layer = static_cast<uint32_t>(layer);
        w.firstItem = static_cast<uint32_t>(first);
        w.items = static_cast<uint32_t>(at - first);
      }
    }
    if (masked) {
      Rect b = ScreenBounds(m, r);
      clip = clipped ? clip.Intersect(b) : b;
      clipped = true;
    }
    for (auto& ch : go->children()) {
      GameObject* child = ch.get();
      if (!child->activeInHierarchy()) continue;
      Canvas* nested = Canvas::Of(child);
      if (nested && !nested->enabled()) continue;
      if (nested && nested->overrideSorting()) {
        size_t li = 0;
        if (!refresh) {
          li = NewLayer(nested->sortingOrder());
        } else if (auto* crt = RectTransform::Of(child->transform())) {
          li = crt->walked_.layer;
        } else {
          continue;  // not an element: the walk stops there
        }
        targets = Walk(child, m, r, clipped, clip, li) || targets;
      } else {
        targets = Walk(child, m, r, clipped, clip, layer) || targets;
      }
      if (mismatch) return false;
    }
    if (record) rt->walked_.targets = targets;
    return targets;
  }

  // Walks again the subtrees of the listed elements that the frame holds; false when the frame is
  // not shaped as its walk noted (then only a whole walk is sound).
  bool Refresh(const std::vector<Transform*>& listed) {
    for (Transform* t : listed) {
      auto* rt = RectTransform::Of(t);
      if (!rt || rt->walked_.walk != frame.walk) continue;  // hidden, or under no shown canvas
      if (!rt->walked_.targets) continue;                   // nothing below it takes a touch
      // Under another listed element of the frame: walked with it.
      bool covered = false;
      for (Transform* p = t->parent(); p && !covered; p = p->parent()) {
        auto* prt = RectTransform::Of(p);
        covered = prt && ChangeStamp::InLastTaken(p) && prt->walked_.walk == frame.walk;
      }
      if (covered) continue;
        if (rt->walked_.root) {
        Root(rt, rt->walked_.layer);
      } else {
        auto* parent = RectTransform::Of(t->parent());
        if (!parent || parent->walked_.walk != frame.walk) return false;
        Walk(rt->gameObject(), parent->walked_.matrix, parent->walked_.rect, rt->walked_.clippedIn,
               rt->walked_.clipIn, rt->walked_.layer);
      }
      if (mismatch) return false;
    }
    return true;
  }
};

namespace {

void Collect(Frame& out, uint64_t record) {
  for (Layer& l : out.layers) {
    l.items.clear();
    out.spare.push_back(std::move(l));
  }
  out.layers.clear();
  out.walk = record;
  // Root canvases with their hierarchy keys; the keys' storage is kept from collect to collect.
  static std::vector<std::pair<Canvas*, std::vector<int>>> roots;
  size_t n = 0;
  for (auto& r : Canvases()) {
    Canvas* c = r.Get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
    if (n == roots.size()) roots.emplace_back();
    roots[n].first = c;
    HierarchyKey(c->gameObject(), roots[n].second);
    ++n;
  }
  std::sort(roots.begin(), roots.begin() + static_cast<std::ptrdiff_t>(n), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
    return a.second < b.second;
  });
  out.roots.clear();
  FrameWalker w{out, record};
  for (size_t i = 0; i < n; ++i) {
    Canvas* canvas = roots[i].first;
    out.roots.push_back(canvas);
    canvas->LayoutRoot();
    w.Root(canvas->rectTransform(), w.NewLayer(canvas->sortingOrder()));
  }
  std::stable_sort(out.layers.begin(), out.layers.end(),
                   [](const Layer& a, const Layer& b) { return a.order < b.order; });
  out.layerAt.resize(out.layers.size());
  for (size_t i = 0; i < out.layers.size(); ++i) out.layerAt[out.layers[i].made] = static_cast<uint32_t>(i);
}

}  // namespace

void CollectFrame(Frame& out) { Collect(out, 0); }

void UpdateFrame(Frame& frame, bool sameShape) {
  auto& listed = Listed();
  if (sameShape && frame.walk != 0 && frame.walk == LastRecordedWalk()) {
    for (Canvas* c : frame.roots) c->LayoutRoot();
    if (ChangeStamp::Take(listed) && FrameWalker{frame, frame.walk, true}.Refresh(listed)) {
      ChangeStamp::Take(listed);  // its own placing of elements is in the frame
      return;
    }
  }
  Collect(frame, ++LastRecordedWalk());
  ChangeStamp::Take(listed);  // everything moved so far is in the frame
}

bool ScreenToLocalWith(const Matrix4x4& m, Vector2 p, Vector2& out) {
  // The element's plane is its local z = 0; screen rays run along z, so solve the 2x2 system.
  float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  float det = a * d - b * c;
  if (std::abs(det) < 1e-12f) return false;
  float px = p.x - m[3][0], py = p.y - m[3][1];
  out = {(d * px - b * py) / det, (a * py - c * px) / det};
  return true;
}

Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
  Vector2 lo{1e30f}, hi{-1e30f};
  for (Vector2 c : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
    Vector4 p = m * Vector4(c.x, c.y, 0.f, 1.f);
    lo = glm::min(lo, Vector2{p.x, p.y});
    hi = glm::max(hi, Vector2{p.x, p.y});
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {
// Calls hit(object) for the raycast targets under the window point (y down), top-most first,
// until it returns true.
template <class Hit>
void ForEachHit(const Frame& frame, Vector2 screenPoint, Hit&& hit) {
  Vector2 p{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
  for (auto li = frame.layers.rbegin(); li != frame.layers.rend(); ++li) {
    for (auto it = li->items.rbegin(); it != li->items.rend(); ++it) {
      const DrawItem& d = *it;
      if (!d.graphic->raycastTarget() || d.rect.width <= 0.f || d.rect.height <= 0.f) continue;
      if (d.clipped && !d.clip.Contains(p)) continue;
      Vector2 local;
      if (!ScreenToLocalWith(d.matrix, p, local) || !d.rect.Contains(local)) continue;
      if (hit(d.graphic->gameObject())) return;
    }
  }
}
}  // namespace

void Raycast(const Frame& frame, Vector2 screenPoint, std::vector<GameObject*>& out) {
  out.clear();
  ForEachHit(frame, screenPoint, [&](GameObject* go) {
    if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    return false;
  });
}

GameObject* RaycastTop(const Frame& frame, Vector2 screenPoint) {
  GameObject* top = nullptr;
  ForEachHit(frame, screenPoint, [&](GameObject* go) {
    top = go;
    return true;
  });
  return top;
}

}  // namespace engine::ui::detail
