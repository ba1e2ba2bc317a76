#include "game/ui/UIScrewSliderItem.h"

#include "game/ui/UITweens.h"

namespace game {

void UIScrewSliderItem::SetUpUI() {
  auto* content = _imgContent.Get();
  if (!content) return;
  engine::Color bg = _imgBG ? _imgBG->color() : content->color();
  content->SetColor(bg.WithAlpha(0.f));
}

void UIScrewSliderItem::EnableFill(engine::Color color) {
  auto* content = _imgContent.Get();
  if (!content) return;
  content->SetColor(color);
  uitween::Fade(content, 1.f, 0.5f);
}

}  // namespace game
