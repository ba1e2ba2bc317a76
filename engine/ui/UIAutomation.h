#pragma once
// The interface's part of the automation script: the `tap OWNER.HANDLER [N]` command and the
// `labels` member of the snapshot. The app calls RegisterAutomation() once before running a script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/ScriptRunner.h"
#include "engine/backend/Snapshot.h"
#include "engine/core/Math.h"

namespace engine::ui {

/// Window point (y down) at the centre of the n-th (from 0, hierarchy order) active, visible,
/// interactable button bound to `binding`; nullopt and a message in `error` when there is none.
std::optional<Vector2> FindTapPoint(std::string_view binding, int index, std::string* error);

/// Texts (tags stripped) of every visible label of the loaded scenes, in hierarchy order.
std::vector<std::string> VisibleLabelTexts();

/// Registers `tap` with the script runner and `labels` with the snapshot. Header-only so that the
/// toolkit itself does not link against the app layer.
inline void RegisterAutomation() {
  ScriptRunner::RegisterCommand("tap", [](const ScriptRunner::Args& args, ScriptContext& ctx) {
    if (args.empty() || args.size() > 2) ctx.Fail("tap: expected OWNER.HANDLER [N]");
    int index = args.size() == 2 ? ctx.Int(args[1], "a button index") : 0;
    if (index < 0) ctx.Fail("tap: expected a button index from 0, got '" + args[1] + "'");
    std::string error;
    std::optional<Vector2> at = FindTapPoint(args[0], index, &error);
    if (!at) ctx.Fail(error);
    ctx.PointerDown(at->x, at->y);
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
