#pragma once
// One product tile of the product screen: the product's icon (full colour when it can be played,
// a dim silhouette above the highest playable level), its number, its best reward, the passed and
// current marks, and the video overlay of a skipped special level.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/LevelDTO.h"
#include "game/ui/AlignIconByText.h"

namespace game {

class UIPageProduct;

class UIItemProduct : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _imgIcon;
  engine::Ref<engine::GameObject> _objComingsoon;
  engine::Ref<engine::GameObject> _objIsPass;
  engine::Ref<engine::GameObject> _objIsCurentLevel;
  engine::Ref<engine::GameObject> _objWatchAds;
  engine::Ref<engine::ui::Label> _tmpLevel;
  engine::Ref<AlignIconByText> _tmpMaxEarning;
  engine::Ref<engine::ui::Button> _myButton;
  LevelDTO _dTO;
  engine::Ref<UIPageProduct> _uIPageProduct;

  void Awake() override;
  /// `dTO` null: an empty catalogue slot (coming soon). `i` is the level index shown.
  void LoadUI(const LevelDTO* dTO, int i, UIPageProduct* uIPageProduct);
  void ClickMe();
  void ClickWatchAds();

  bool HasLevel() const { return _hasLevel; }

 private:
  bool _hasLevel = false;
};

}  // namespace game
