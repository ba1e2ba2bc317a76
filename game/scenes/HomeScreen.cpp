#include "game/scenes/HomeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/EffectScaleButton.h"
#include "game/ui/StartPanelScript.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;
using namespace kit;

Button* SideButton(const char* name, Transform* parent, float x, const char* caption, Color color,
                   const char* binding, StartPanelScript* panel, void (StartPanelScript::*handler)(),
                   engine::Ref<engine::GameObject>& badge) {
  auto* b = S::MakeButton(name, parent, S::kBottom, {x, 290.f}, {190.f, 170.f}, caption, 40.f, color, binding, panel,
                          [panel, handler] { (panel->*handler)(); });
  auto* dot = S::Badge("Notice", b->transform());
  dot->gameObject()->SetActive(false);
  badge = dot->gameObject();
  return b;
}

}  // namespace

StartPanelScript* BuildStart(Transform* canvas) {
  auto* root = S::Full("PanelStart", canvas);
  auto* panel = root->gameObject()->AddComponent<StartPanelScript>();

  auto* top = S::Node("Top", root, S::kTop, {0.f, 0.f}, {1080.f, 600.f});
  panel->m_elementAnims.push_back(SlideIn(top, {0.f, 520.f, 0.f}, {0.f, 0.f, 0.f}));

  // High enough to leave the object in view below it.
  auto* earning = S::Card("EarningCard", top, S::kTop, {0.f, -228.f}, {640.f, 176.f}, S::kCard, 44.f);
  S::Text("Caption", earning->transform(), S::kCenter, {0.f, 48.f}, {600.f, 50.f}, "LEVEL REWARD", 34.f,
          S::kInkSoft);
  // The amount is centred and the coin follows it at half a digit (0.7 em) per character, so the
  // amount and coin stay centred together on the card, however many digits: the label sits left
  // of the centre by half the coin and its gap.
  constexpr float kCoin = 76.f, kGap = 10.f;
  auto* value = S::Text("MaxEarning", earning->transform(), S::kCenter, {-(kCoin + kGap) * 0.5f, -20.f},
                        {420.f, 100.f}, "0", 84.f);
  auto* align = value->gameObject()->AddComponent<AlignIconByText>();
  align->_tmp = value;
  align->_icon = S::Coin("Coin", value->transform(), S::kCenter, {0.f, 0.f}, kCoin)->transform();
  align->_offsetStart = kGap + kCoin * 0.5f;
  align->_spaceOneText = 84.f * 0.7f * 0.5f;
  panel->_txtMaxEarning = align;

  // The gain rises beside the card, right of it: inside, it would run over the coin of a long
  // amount.
  const Vector3 gainFrom{430.f, -300.f, 0.f}, gainTo{430.f, -190.f, 0.f};
  auto* gainRt = S::Node("EffUpgrade", top, S::kTop, S::kCenter, {gainFrom.x, gainFrom.y}, {220.f, 90.f});
  auto* gain = S::Text("Text", gainRt, S::kCenter, {0.f, 0.f}, {220.f, 90.f}, "+0", 56.f, S::kGreen);
  gainRt->gameObject()->SetActive(false);
  panel->_effUpgrade = gainRt;
  panel->_tmpEffUpgrade = gain;
  panel->_posStart = gainFrom;
  panel->_posEnd = gainTo;

  auto* bottom = S::Node("Bottom", root, S::kBottom, {0.f, 0.f}, {1080.f, 820.f});
  panel->m_elementAnims.push_back(SlideIn(bottom, {0.f, -820.f, 0.f}, {0.f, 0.f, 0.f}));

  // Holder of the three upgrade cards; its own canvas lets the tutorial lift it above its dimming.
  auto* upgrades = S::Node("UpgradeContain", bottom, S::kBottom, S::kCenter, {0.f, 590.f}, {1020.f, 340.f});
  upgrades->gameObject()->AddComponent<engine::ui::Canvas>()->SetSortingOrder(10);
  const char* slots[] = {"SlotCapacity", "SlotQuality", "SlotMarketing"};
  for (int i = 0; i < 3; ++i) S::Node(slots[i], upgrades, S::kCenter, {(i - 1) * 340.f, 0.f}, {320.f, 340.f});
  panel->_upgradeContain = upgrades->gameObject();

  // Narrow enough to keep clear of the side buttons at the top of its breathing (x 1.05).
  auto* start = S::MakeButton("BtnStart", bottom, S::kBottom, {0.f, 290.f}, {520.f, 170.f}, "START", 80.f, S::kGreen,
                              "StartPanelScript.ClickStartGame", panel, [panel] { panel->ClickStartGame(); });
  start->gameObject()->AddComponent<EffectScaleButton>();
  panel->_btnStart = start->transform();

  SideButton("BtnTools", bottom, -405.f, "TOOLS", S::kBlue, "StartPanelScript.ClickTools", panel,
             &StartPanelScript::ClickTools, panel->_noticeForBtnTool);
  SideButton("BtnProduct", bottom, 405.f, "ITEMS", S::kPurple, "StartPanelScript.ClickProduct", panel,
             &StartPanelScript::ClickProduct, panel->_noticeForBtnProduct);
  return panel;
}

}  // namespace game
