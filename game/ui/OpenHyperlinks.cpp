/*
 * Needs a label on the same object; a click that hits no link does nothing.
 */
#include "game/ui/OpenHyperlinks.h"

#include "engine/platform/Application.h"
#include "engine/ui/Label.h"

namespace game {

void OpenHyperlinks::OnPointerClick(const engine::ui::PointerEventData& e) {
  auto* label = GetComponent<engine::ui::Label>();
  if (!label) return;
  if (auto link = label->FindLinkAt(e.position)) engine::Application::OpenURL(*link);
}

}  // namespace game
