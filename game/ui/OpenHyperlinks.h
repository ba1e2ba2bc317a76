#pragma once
// Clickable links inside a rich-text label: a click on a link opens its id as a URL (only http,
// https and market links are ever opened).
#include "engine/core/Component.h"
#include "engine/ui/UIEventSystem.h"

namespace game {

class OpenHyperlinks : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::ui::PointerEventData& e) override;
};

}  // namespace game
