/*
 * Builds the two layers shown around play: the in-game panel with its hint, replay button and
 * combo text, and the shared overlay with money, level, settings and the row of stage marks. Each
 * builder creates its root, adds the panel component, then makes the children and stores in the
 * panel those it has to reach later. Button handlers hold a plain pointer to the panel, which sits
 * on the root above them. The in-game panel is returned switched off, the overlay switched on.
 */
#include "game/scenes/HudScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/play/EffectTextCombo.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIScrewSliderGroup.h"
#include "game/ui/UIScrewSliderItem.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;
using namespace kit;

// Enough for the longest level of the content (8 screws) with room to spare.
constexpr int kStageMarks = 10;
// Together with the pill height this also places the round buttons: their centre is at -22 - 48 =
// -70, level with the middle of the pills.
constexpr float kTopBarY = -22.f;  // top edge of the money and level pills
constexpr float kPillHeight = 96.f;

// Makes the full row of marks once, to be reused from level to level, and returns it hidden. Its
// top edge is at -152, which leaves 34 below the pills that end at -118.
UIScrewSliderGroup* BuildStageMarks(Transform* parent) {
  auto* rt = S::Node("ScrewSlider", parent, S::kTop, S::kCenter, {0.f, -172.f}, {900.f, 40.f});
  auto* group = rt->gameObject()->AddComponent<UIScrewSliderGroup>();
  // Must match the 80 used to place the marks below. The ten marks are centred on the row, from
  // -4.5 * 80 = -360 to 360.
  group->_spacing = 80.f;
  for (int i = 0; i < kStageMarks; ++i) {
    auto* bg = S::Card("Mark" + std::to_string(i), rt, S::kCenter, {(i - (kStageMarks - 1) * 0.5f) * 80.f, 0.f},
                       {66.f, 26.f}, Color{0.1f, 0.12f, 0.2f, 0.35f}, 13.f, false);
    bg->SetRaycastTarget(false);
    // Starts fully transparent, so a new mark shows only its dark background.
    auto* fill = S::Fill("Fill", bg->transform(), Color{1.f, 1.f, 1.f, 0.f});
    fill->SetShape(engine::ui::ImageShape::RoundedRectangle);
    fill->SetCornerRadius(13.f);
    fill->SetRaycastTarget(false);
    auto* item = CardOf(bg)->gameObject()->AddComponent<UIScrewSliderItem>();
    item->_imgBG = bg;
    item->_imgContent = fill;
    // Added from left to right, so the index in the list is the position in the row.
    group->uIScrewSliderItems.push_back(item);
  }
  rt->gameObject()->SetActive(false);
  return group;
}

}  // namespace

PanelInGame* BuildInGame(Transform* canvas) {
  auto* root = S::Full("PanelInGame", canvas);
  auto* panel = root->gameObject()->AddComponent<PanelInGame>();

  // The hint sits low, clear of the object; it must never catch the touch that drives a screw.
  auto* hintFace = S::Card("Hint", root, S::kBottom, {0.f, 470.f}, {780.f, 200.f}, S::kPill, 48.f, false);
  hintFace->SetRaycastTarget(false);
  S::Text("Title", hintFace->transform(), S::kCenter, {0.f, 34.f}, {740.f, 76.f}, "HOLD TO DRIVE", 62.f, S::kWhite);
  S::Text("Sub", hintFace->transform(), S::kCenter, {0.f, -42.f}, {740.f, 56.f}, "let go as the screw seats", 40.f,
          Color{1.f, 1.f, 1.f, 0.85f}, false);
  // Hides the whole card and not just its face; the panel keeps that same object, so showing it
  // brings back the texts too.
  CardOf(hintFace)->gameObject()->SetActive(false);
  panel->_tmpTut = CardOf(hintFace);

  // Takes the settings button's place, which is off during play.
  auto* replay = S::MakeButton("BtnReplay", root, S::kTopRight, {-90.f, kTopBarY - kPillHeight * 0.5f},
                               {100.f, 100.f}, "\u21BB", 60.f, S::kOrange, "PanelInGame.ClickReplay", panel,
                               [panel] { panel->ClickReplay(); });
  panel->_btnReplay = replay->gameObject();

  panel->_effectTextCombo = EffectTextCombo::Create(root);
  // Switched off last, with the children and the panel's references already in place.
  root->gameObject()->SetActive(false);
  return panel;
}

PanelAllGame* BuildAllGame(Transform* canvas) {
  auto* root = S::Full("PanelAllGame", canvas);
  auto* panel = root->gameObject()->AddComponent<PanelAllGame>();

  // The amount is centred in the room right of the coin; the widest the format gives ("999.99B")
  // still leaves a gap to the coin.
  constexpr float kMoneyWidth = 340.f, kCoinX = 48.f, kCoinSize = 72.f, kMoneyRoom = 234.f;
  auto* money = S::Node("MoneyGroup", root, S::kTopLeft, {40.f, kTopBarY}, {kMoneyWidth, kPillHeight});
  auto* pill = S::Card("Pill", money, S::kCenter, {0.f, 0.f}, {kMoneyWidth, kPillHeight}, S::kPill, 48.f, false);
  pill->SetRaycastTarget(false);
  S::Coin("Coin", pill->transform(), S::kLeft, {kCoinX, 0.f}, kCoinSize);
  // 48 + 36 + 8 = 92 from the pill's left edge. The room of 234 then ends at 326, 14 short of the
  // right edge, and its centre is at -170 + 92 + 117 = 39 from the middle of the pill.
  const float roomLeft = kCoinX + kCoinSize * 0.5f + 8.f;
  panel->_tmpMoney = S::Text("Money", pill->transform(), S::kCenter,
                             {-kMoneyWidth * 0.5f + roomLeft + kMoneyRoom * 0.5f, 0.f}, {kMoneyRoom, 90.f}, "0",
                             46.f, S::kWhite);
  panel->_containTextMoney = money;

  auto* level = S::Node("LevelGroup", root, S::kTop, {0.f, kTopBarY}, {260.f, kPillHeight});
  auto* levelPill = S::Card("Pill", level, S::kCenter, {0.f, 0.f}, {260.f, kPillHeight}, S::kPill, 48.f, false);
  levelPill->SetRaycastTarget(false);
  panel->_tmpLevel =
      S::Text("Level", levelPill->transform(), S::kCenter, {0.f, 0.f}, {250.f, 90.f}, "Level 1", 50.f, S::kWhite);
  // The outer group is stored, so that hiding it takes the pill along with the text.
  panel->_levelUIContain = level->gameObject();

  // Same corner, offset and size as the replay button of the in-game panel, so the two must not be
  // on at the same time; move or resize them together.
  auto* settings = S::MakeButton("BtnSettings", root, S::kTopRight, {-90.f, kTopBarY - kPillHeight * 0.5f},
                                 {100.f, 100.f}, "\u2699", 64.f, S::kPill, "PanelAllGame.ClickSetting", panel,
                                 [panel] { panel->ClickSetting(); });
  panel->_btnSettings = settings->gameObject();

  panel->_uiScrewSliderGroup = BuildStageMarks(root);
  return panel;
}

}  // namespace game
