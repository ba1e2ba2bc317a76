/*
 * Plays a combo's word and icon through tweens that `Show` starts together: a fade in, a delayed
 * fade out and a drift over the whole `_timeShow`. The fades drive only the icon's alpha, and each
 * of their updates copies it to the word, so the two stay in step. `_isShow` guards a showing from
 * its start until the drift completes, which also deactivates the object. `Create` builds the
 * widget and fills in the references that `Show` needs.
 */
#include "game/play/EffectTextCombo.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/UITweens.h"
#include "game/economy/GameConfig.h"
#include "game/play/ComboIcon.h"

namespace game {

void EffectTextCombo::Awake() { FindRect(); }

void EffectTextCombo::FindRect() {
  if (!_rectTransform) _rectTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
}

void EffectTextCombo::CopyAlphaToLabel() {
  if (_tmpCombo && _imgCombo) _tmpCombo->SetColor(_colorText.WithAlpha(_imgCombo->alpha()));
}

void EffectTextCombo::Show(TypeCombo typeCombo) {
  if (_isShow) return;
  FindRect();  // the widget waits inactive, so its Awake may not have run yet
  // Checked before `_isShow` is set, so a widget with a part missing is not left marked as busy.
  if (!_rectTransform || !_tmpCombo || !_imgCombo) return;
  _isShow = true;
  _rectTransform->SetAnchoredPosition3D(_posShow);

  const ComboConfigDTO& config = GameConfig::I()->GetComboConfig(typeCombo);
  _tmpCombo->SetColor(config.colorUI);
  // The full colour is kept before the label goes transparent; `CopyAlphaToLabel` rebuilds the
  // label's colour from it.
  _colorText = _tmpCombo->color();
  _tmpCombo->SetColor(_colorText.WithAlpha(0.f));
  _imgCombo->SetAlpha(0.f);
  _tmpCombo->SetText(ToString(typeCombo));
  _imgCombo->SetSprite(ComboIcon::Get(config.icon));
  gameObject()->SetActive(true);

  uitween::Fade(_imgCombo.Get(), 1.f, _timeShow * 0.25f).OnUpdate([this] { CopyAlphaToLabel(); });
  // With `_timeShow` = 1 the fade in takes 0 to 0.25 s, the fade out 0.5 to 0.75 s, and the drift
  // ends at 1 s, its last quarter unseen.
  uitween::Fade(_imgCombo.Get(), 0.f, _timeShow * 0.25f).SetDelay(_timeShow * 0.5f).OnUpdate([this] { CopyAlphaToLabel(); });
  uitween::AnchorPos3D(_rectTransform.Get(), _posHide, _timeShow).OnComplete([this] {
        _isShow = false;
        gameObject()->SetActive(false);
      });
}

EffectTextCombo* EffectTextCombo::Create(engine::Transform* parent) {
  auto* root = engine::ui::RectTransform::Create("EffectTextCombo", parent);
  root->SetSizeDelta({640.f, 180.f});
  auto* combo = root->gameObject()->AddComponent<EffectTextCombo>();
  combo->_rectTransform = root;

  auto* icon = engine::ui::RectTransform::Create("Icon", root);
  icon->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  icon->SetSizeDelta({150.f, 150.f});
  icon->SetAnchoredPosition({95.f, 0.f});
  auto* img = icon->gameObject()->AddComponent<engine::ui::Image>();
  img->SetPreserveAspect(true);
  img->SetRaycastTarget(false);
  combo->_imgCombo = img;

  auto* text = engine::ui::RectTransform::Create("Text", root);
  text->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  // Stretched over the root and inset by 180 on the left to clear the icon, the text gets 460 of
  // the 640 width.
  text->SetOffsetMin({180.f, 0.f});
  text->SetOffsetMax({0.f, 0.f});
  auto* label = text->gameObject()->AddComponent<engine::ui::Label>();
  label->SetFontSize(110.f);
  label->SetBold(true);
  label->SetAlignment(engine::ui::TextAlignment::Left);
  label->SetWordWrap(false);
  label->SetRaycastTarget(false);
  // The words are light colours; the rim the icons wear keeps them readable on pale products.
  label->SetOutline(ComboIcon::kOutline, 8.f);
  combo->_tmpCombo = label;

  root->gameObject()->SetActive(false);
  return combo;
}

}  // namespace game
