#pragma once
// One upgrade card of the home screen: the value of the current level (animated from the level
// before), the price of the next level, and one button that buys it with money or, once per visit
// to the home screen, for a rewarded video. The three cards differ only in their level, their
// table and how they print the value; those are the virtual operations.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/ui/AlignIconByText.h"

namespace game {

class UpgradeCard : public engine::Component {
 public:
  /// Button face: [0] usable, [1] not; either may be empty (the button's disabled tint shows).
  std::array<engine::SpritePtr, 2> _spBtnUpgradeOnOff{};
  engine::Ref<engine::ui::Button> _btnUpgrade;
  engine::Ref<engine::GameObject> _objUpgrade;
  /// Levels have no maximum: always hidden.
  engine::Ref<engine::GameObject> _objMaxLevel;
  /// The price group (price mode).
  engine::Ref<engine::GameObject> _objInfoUpgrade;
  /// The free-upgrade-by-video group (video mode).
  engine::Ref<engine::GameObject> _objWatchAds;
  engine::Ref<engine::ui::Label> _tmpDes;
  engine::Ref<AlignIconByText> _tmpCost;
  bool _isShowDesUpgrade = false;
  int _costUpgrade = 0;
  /// Taken from the button at creation when not set.
  engine::Ref<engine::ui::Image> _imgButtonUpgrade;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnUpdateMoney(int64_t value);
  void OnWatchAdsInMainMenu();

  /// Animates the value from the level before to the current one, fetches the next price, and
  /// re-checks the mode.
  void LoadUI();
  /// Price mode, video mode, or price mode with the button disabled.
  void CheckUpgrade();
  /// The button's handler: buys with money in price mode, asks for a video in video mode.
  void ClickUpgrade();
  /// The price of the level after the current one.
  int NextCost() const;

  /// One decimal (halves to even) of `v`, as a plain decimal with no trailing zeros, + "%".
  static std::string PercentText(double v);
  /// `v` to a whole number (halves to even) + "%".
  static std::string WholePercentText(double v);
  /// "+" and the money text of `v` to one decimal then truncated, + "$/h".
  static std::string PerHourText(float v);

 protected:
  virtual int Level() const = 0;
  virtual void SetLevel(int v) = 0;
  /// The table row of `level` (row 0 for a negative one, extrapolated past the end).
  virtual float RowValue(int level) const = 0;
  virtual int RowCost(int level) const = 0;
  /// The number animated for a row's value: a multiplier shown as a percentage by default.
  virtual float Shown(float rowValue) const { return rowValue * 100.f; }
  /// What the value label reads for the animated number `v`; `done` at the end of the animation.
  virtual std::string ValueText(float v, bool done) const;
  /// Reward label of the video request and button name of the click report.
  virtual const char* Label() const = 0;

 private:
  void GrantLevel();
  void ShowValue(float v, bool done);
  EventHandle _hMoney, _hWatchAds;
};

}  // namespace game
