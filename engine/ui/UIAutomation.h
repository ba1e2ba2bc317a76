#pragma once
// The interface's part of the automation script: the `tap OWNER.HANDLER [N]` command and the
// `labels` member of the snapshot. The app calls RegisterAutomation() once before running a script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

/// Window point (y down) at the centre of the n-th (from 0, hierarchy order) active, visible,
/// interactable button bound to `binding`; nullopt and a message in `error` when there is none.
std::optional<Vector2> FindTapPoint(std::string_view binding, int index, std::string* error);

/// Texts (tags stripped) of every visible label of the loaded scenes, in hierarchy order.
std::vector<std::string> VisibleLabelTexts();

/// Registers `tap` with the script runner and `labels` with the snapshot.
void RegisterAutomation();

}  // namespace engine::ui
