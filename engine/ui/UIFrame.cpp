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
std::vector<int> HierarchyKey(GameObject* go) {
  std::vector<int> key;
  for (GameObject* g = go; g; g = g->parent()) key.push_back(g->transform()->GetSiblingIndex());
  auto scenes = SceneManager::loadedScenes();
  int si = static_cast<int>(std::find(scenes.begin(), scenes.end(), go->scene()) - scenes.begin());
  key.push_back(si);
  std::reverse(key.begin(), key.end());
  return key;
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

struct FrameWalker {
  Frame& frame;

  void Walk(GameObject* go, const Matrix4x4& parentM, const Rect& parentRect, bool clipped, Rect clip,
            size_t layer) {
    if (!go->activeInHierarchy()) return;
    if (!go->isInterface()) return;  // a plain object under a canvas is not part of the interface
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SyncIn(parentRect);
    Matrix4x4 m = parentM * rt->localMatrix();
    Rect r = rt->RectIn(parentRect);
    Visit(go, rt, m, r, clipped, clip, layer);
  }

  void Root(RectTransform* rt, size_t layer) {
    Visit(rt->gameObject(), rt, rt->localMatrix(), rt->RectIn(Rect{}), false, Rect{}, layer);
  }

  void Visit(GameObject* go, RectTransform* rt, const Matrix4x4& m, const Rect& r, bool clipped, Rect clip,
             size_t layer) {
    bool masked = false;
    for (auto& c : go->components()) {
      Component* comp = c.get();
      if (comp == rt) continue;
      if (comp->kind() == Component::Kind::Graphic) {
        auto* g = static_cast<Graphic*>(comp);
        if (g->isActiveAndEnabled()) frame.layers[layer].items.push_back({g, m, r, clipped, clip});
      } else if (comp->kind() == Component::Kind::RectMask) {
        if (comp->isActiveAndEnabled()) masked = true;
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
        frame.layers.push_back({nested->sortingOrder(), {}});
        size_t li = frame.layers.size() - 1;
        Walk(child, m, r, clipped, clip, li);
      } else {
        Walk(child, m, r, clipped, clip, layer);
      }
    }
  }
};

void CollectFrame(Frame& out) {
  out.layers.clear();
  struct Root {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Root> roots;
  for (auto& r : Canvases()) {
    Canvas* c = r.Get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
    roots.push_back({c, HierarchyKey(c->gameObject())});
  }
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) return a.canvas->sortingOrder() < b.canvas->sortingOrder();
    return a.key < b.key;
  });
  FrameWalker w{out};
  for (auto& root : roots) {
    root.canvas->LayoutRoot();
    RectTransform* rt = root.canvas->rectTransform();
    out.layers.push_back({root.canvas->sortingOrder(), {}});
    w.Root(rt, out.layers.size() - 1);
  }
  std::stable_sort(out.layers.begin(), out.layers.end(),
                   [](const Layer& a, const Layer& b) { return a.order < b.order; });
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

void Raycast(const Frame& frame, Vector2 screenPoint, std::vector<GameObject*>& out) {
  out.clear();
  Vector2 p{screenPoint.x, static_cast<float>(Screen::height()) - screenPoint.y};
  for (auto li = frame.layers.rbegin(); li != frame.layers.rend(); ++li) {
    for (auto it = li->items.rbegin(); it != li->items.rend(); ++it) {
      const DrawItem& d = *it;
      if (!d.graphic->raycastTarget() || d.rect.width <= 0.f || d.rect.height <= 0.f) continue;
      if (d.clipped && !d.clip.Contains(p)) continue;
      Vector2 local;
      if (!ScreenToLocalWith(d.matrix, p, local) || !d.rect.Contains(local)) continue;
      GameObject* go = d.graphic->gameObject();
      if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    }
  }
}

}  // namespace engine::ui::detail
