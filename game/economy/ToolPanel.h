#pragma once
// Tool collection screen: three pages (Common, Rare, Super), the unlock button with its price,
// the mission line and the mission pop-up of a locked mission tool.
#include <array>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/UIToolItem.h"
#include "game/economy/UIToolPage.h"
#include "game/ui/PanelBase.h"

namespace game {

class ToolPanel : public PanelBase {
 public:
  engine::Ref<engine::ui::PagedScrollView> _horizontalPager;
  engine::Ref<UIToolPage> _pageCommon;
  engine::Ref<UIToolPage> _pageRare;
  engine::Ref<UIToolPage> _pageSuper;
  /// Unlock button face: [0] affordable, [1] not; a sprite may be empty, the colour tints it.
  std::array<engine::SpritePtr, 2> _spBtnUnlockOnOff{};
  std::array<engine::Color, 2> _colorBtnUnlockOnOff{engine::Color::white(), engine::Color::white()};
  engine::Ref<engine::ui::Button> _btnUnlock;
  engine::Ref<engine::ui::Label> _tmpUnlock;
  engine::Ref<engine::ui::RectTransform> _popUpRare;
  engine::Ref<engine::ui::Image> _fillRarePopUp;
  engine::Ref<engine::ui::Image> _iconRarePopUp;
  engine::Ref<engine::ui::Label> _tmpRarePopUp;
  /// Title art per page: Common, Rare, Super (sprites may be empty; the colours tint the holder).
  std::array<engine::SpritePtr, 3> _spTittle{};
  std::array<engine::Color, 3> _colorTittle{engine::Color::white(), engine::Color::white(), engine::Color::white()};
  engine::Ref<engine::ui::Image> _imgTittle;
  engine::Ref<engine::ui::Label> _tmpTittle;
  engine::Ref<engine::ui::Label> _tmpDes;
  engine::Ref<engine::ui::Label> _tmpTip;
  engine::Ref<UIToolItem> _itemSelect;
  engine::Ref<engine::ui::Image> _imgButtonUnlock;

  UIToolItem* ItemSelect() const { return _itemSelect.Get(); }
  void SetItemSelect(UIToolItem* item) { _itemSelect = item; }
  /// The selected slot's tool, or the equipped tool when no slot is selected.
  int IDSelect() const;

  void Awake() override;
  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;

  void SetUpUI();
  void OnPageChange(int page);
  void RedirectToPage(int page);
  void EnableButtonUnlock();
  void DisableButtonUnlock();
  void ClickUnlock();
  void ClickClose();
  void HideDesMission();

  /// A locked mission tool was tapped: its mission line pops in and the mission pop-up opens.
  void ShowMission(const ToolDTO& tool);
  void ShowDesMission(const ToolDTO& tool);
  void ShowPopUpMission(const ToolDTO& tool);
  /// The mission pop-up's OK button.
  void ClickClosePopUpMission();

 private:
  void SetButtonFace(int face);
  bool _listening = false;
};

}  // namespace game
