/*
 * Lets a script press buttons by their binding and lists the label texts on screen. The tap
 * command gets a window point from FindTapPoint, then presses and releases the pointer there, so
 * the click takes the ordinary input path. The labels entry walks the objects of the loaded scenes
 * and keeps the visible texts that are not wholly clipped away.
 */
#include "engine/ui/UIAutomation.h"

#include <algorithm>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIEventSystem.h"

namespace engine::ui {

namespace {
template <class F>
void ForEachInHierarchy(F&& f) {
  for (Scene* s : SceneManager::loadedScenes()) s->ForEachObject(f);
}

// Part of the rectangle left after the masks above it and the window clip it, window pixels.
bool ShowsOnScreen(RectTransform* rt) {
  Rect r = rt->ScreenRect();
  r = r.Intersect({0.f, 0.f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  // Starts at the parent, so a mask on the element itself does not count, and stops as soon as
  // nothing is left.
  for (GameObject* g = rt->gameObject()->parent(); g && r.width > 0.f && r.height > 0.f; g = g->parent()) {
    auto* mask = g->GetComponent<RectMask>();
    auto* mrt = dynamic_cast<RectTransform*>(g->transform());
    if (mask && mask->isActiveAndEnabled() && mrt) r = r.Intersect(mrt->ScreenRect());
  }
  return r.width > 0.f && r.height > 0.f;
}
}  // namespace

std::optional<Vector2> FindTapPoint(std::string_view binding, int index, std::string* error) {
  std::vector<Button*> found = Button::BoundInHierarchyOrder(binding);
  // The index counts tappable buttons only: if the first of three is disabled, index 0 means the
  // second.
  found.erase(std::remove_if(found.begin(), found.end(), [](Button* b) { return !b->IsTappable(); }), found.end());
  // Only the upper bound is tested, so the caller must pass 0 or more, as the tap command makes
  // sure.
  if (index >= static_cast<int>(found.size())) {
    if (error) {
      if (found.empty())
        *error = "tap: no active, visible, interactable button bound to " + std::string(binding);
      else
        *error = "tap: " + std::to_string(found.size()) + " active, visible, interactable button(s) bound to " +
                 std::string(binding) + ", no index " + std::to_string(index);
    }
    return std::nullopt;
  }
  Button* b = found[static_cast<size_t>(index)];
  auto* rt = dynamic_cast<RectTransform*>(b->transform());
  Vector2 at = rt->ScreenCenter();
  // The tap goes through the real input path; say so when something else would take it.
  GameObject* top = UIEventSystem::RaycastTop(at);
  // A hit on the button's own child, such as its label, is no cover. A real cover only logs a
  // warning, and the point is still returned.
  if (top && top != b->gameObject() && !top->transform()->IsChildOf(b->transform()))
    Log::Warning("tap " + std::string(binding) + ": its centre is covered by '" + top->name() + "'");
  return at;
}

std::vector<std::string> VisibleLabelTexts() {
  std::vector<std::string> out;
  ForEachInHierarchy([&](GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (auto& c : go->components())
      if (auto* l = dynamic_cast<Label*>(c.get()); l && l->IsVisible() && ShowsOnScreen(l->rectTransform()))
        out.push_back(l->plainText());
  });
  return out;
}

void RegisterAutomation() {
  ScriptRunner::RegisterCommand("tap", [](const ScriptRunner::Args& args, ScriptContext& ctx) {
    if (args.empty() || args.size() > 2) ctx.Fail("tap: expected OWNER.HANDLER [N]");
    int index = args.size() == 2 ? ctx.Int(args[1], "a button index") : 0;
    if (index < 0) ctx.Fail("tap: expected a button index from 0, got '" + args[1] + "'");
    std::string error;
    std::optional<Vector2> at = FindTapPoint(args[0], index, &error);
    if (!at) ctx.Fail(error);
    ctx.PointerDown(at->x, at->y);
    // The frame between press and release keeps them from falling into the same frame; the one
    // after the release lets the interface handle it before the script goes on.
    ctx.Frames(1);
    ctx.PointerUp();
    ctx.Frames(1);
  });
  Snapshot::Register("labels", [] {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (auto& t : VisibleLabelTexts()) out.push_back(t);
    return out;
  });
}

}  // namespace engine::ui
