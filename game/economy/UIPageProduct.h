#pragma once
// One chapter ("factory") page of the product screen: its twelve tiles and the button that unlocks
// the next chapter once this chapter's last product is passed.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/LevelDTO.h"
#include "game/economy/UIItemProduct.h"

namespace game {

class UIPageProduct : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _handUnlockChapter;
  /// Unlock button face: [0] usable, [1] not; a sprite may be empty, the colour tints it.
  std::array<engine::SpritePtr, 2> _spOnOffBtnUnlockChapter{};
  std::array<engine::Color, 2> _colorOnOffBtnUnlockChapter{engine::Color::white(), engine::Color::white()};
  engine::Ref<engine::ui::Button> _btnUnlockChapter;
  engine::Ref<engine::ui::Label> _tmpCostUnlock;
  std::vector<engine::Ref<UIItemProduct>> uIItemProducts;
  std::vector<LevelDTO> _levelDTOs;
  int _numberPage = 0;
  int _numberNextPage = 1;
  engine::Ref<engine::ui::Image> _imgButtonUnlockChapter;
  bool _isCanUnlock = false;

  void Awake() override;
  void LoadLUI(int numberPage, const std::vector<LevelDTO>& levelDTOs);
  /// Reloads the tile of level index `id`.
  void ReloadItem(int id);
  void ClickUnlockChapter();

 private:
  void SetButtonFace(int face);
  const LevelDTO* LevelAt(int index) const;
};

}  // namespace game
