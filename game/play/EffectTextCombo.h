#pragma once
// EffectTextCombo: the in-game flash of a judged combo's word and icon, fading in, holding, fading
// out while it drifts from `_posShow` to `_posHide`. A combo judged mid-show is not shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Enums.h"

namespace game {

class EffectTextCombo : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> _rectTransform;
  engine::Ref<engine::ui::Label> _tmpCombo;
  engine::Ref<engine::ui::Image> _imgCombo;
  engine::Vector3 _posShow{0.f};
  engine::Vector3 _posHide{0.f, 150.f, 0.f};
  float _timeShow = 1.f;
  bool _isShow = false;

  void Awake() override;

  void Show(TypeCombo typeCombo);

  /// The widget as the in-game panel wears it: word and icon side by side, inactive until shown.
  static EffectTextCombo* Create(engine::Transform* parent);

 private:
  void FindRect();
  void CopyAlphaToLabel();
  engine::Color _colorText = engine::Color::white();
};

}  // namespace game
