/*
 * Shows or empties one stage mark by recolouring its content image.
 */
#include "game/ui/UIScrewSliderItem.h"

#include "engine/ui/UITweens.h"

namespace game {

void UIScrewSliderItem::SetUpUI() {
  auto* content = _imgContent.Get();
  if (!content) return;
  // Without a background, the content keeps its own colour and loses only its opacity.
  engine::Color bg = _imgBG ? _imgBG->color() : content->color();
  content->SetColor(bg.WithAlpha(0.f));
}

void UIScrewSliderItem::EnableFill(engine::Color color) {
  auto* content = _imgContent.Get();
  if (!content) return;
  content->SetColor(color);
  engine::tween::DOFade(content, 1.f, 0.5f);
}

}  // namespace game
