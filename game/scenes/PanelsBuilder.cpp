/*
 * Creates the win, lose, tutorial, mascot, settings, rating and no-video panels under one root,
 * then registers each in the panel table under its type. Each builder makes the panel component
 * first, adds the visible parts below it, and stores in the panel's fields those widgets the panel
 * has to change later. Buttons are mostly bound here to methods of the panel that owns them, so
 * input goes from button to panel without passing through the builder again. Creation order
 * matters, because later siblings draw over earlier ones. The tutorial also depends on canvas
 * sorting orders, as its pointers and the home screen's upgrade cards must rise above its shade.
 */
#include "game/scenes/PanelsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/CustomToogle.h"
#include "game/ui/EffMoveButton.h"
#include "game/ui/LosePanelScript.h"
#include "game/ui/MascotPanel.h"
#include "game/ui/MirrorLocalX.h"
#include "game/ui/PanelNoAds.h"
#include "game/ui/PanelRating.h"
#include "game/ui/PanelTutorial.h"
#include "game/ui/SettingPanelScript.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UITest.h"
#include "game/ui/WinPanelScript.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::ImageShape;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;
using namespace kit;

// One earnings line: a caption on the left, the amount on the right; the row is the line's parent.
Label* EarningLine(const std::string& name, engine::Transform* parent, float y, const std::string& caption,
                   Color amountColor) {
  // Caption and amount both span the full 760 units of the row and are only aligned to opposite
  // sides, so a long caption and a long amount could run into each other. Only the amount is
  // returned; hiding its parent hides the caption with it.
  auto* row = S::Node(name, parent, S::kCenter, {0.f, y}, {760.f, 100.f});
  LeftText("Caption", row, {0.f, 0.f}, {760.f, 100.f}, caption, 48.f, S::kInkSoft);
  return RightText("Amount", row, {0.f, 0.f}, {760.f, 100.f}, " $0", 60.f, amountColor);
}

// Several parts of this panel are alternatives that share a place: the two earnings lines, and the
// claim and continue buttons. Check both members of a pair when moving either.
WinPanelScript* BuildWin(engine::Transform* root) {
  auto* win = MakePanel<WinPanelScript>("PanelGameWin", root);
  auto* tr = win->transform();
  Dim(win, tr);

  auto* title = Ribbon(tr, {0.f, 620.f}, "LEVEL COMPLETE!", S::kOrange);
  Pop(win, title, 0.3f);
  win->tittle = title;

  auto* card = CardBox("Card", tr, {0.f, 120.f}, {920.f, 780.f}, S::PopUpFace(S::kDim));
  Pop(win, card);
  auto* face = FaceOf(card);
  S::Text("Heading", face, S::kCenter, {0.f, 320.f}, {800.f, 70.f}, "EARNINGS", 44.f, S::kInkSoft);
  win->_tmpIncome = EarningLine("IncomeLine", face, 225.f, "Level reward", S::kInk);
  // Both lines sit at y 225, so showing them together would print one over the other.
  win->_tmpBonus = EarningLine("BonusLine", face, 225.f, "Special bonus", S::kPurple);
  // The divider lies in the gap between its neighbours: the earnings row ends at 225 - 50 = 175
  // and the total's box begins at 45 + 85 = 130.
  auto* rule = S::Node("Rule", face, S::kCenter, {0.f, 160.f}, {760.f, 4.f});
  rule->gameObject()->AddComponent<Image>()->SetColor(Color{0.88f, 0.89f, 0.93f, 1.f});

  // Total: the label centred, the coin after the text, the check mark mirrored before it.
  auto* total = S::Node("Total", face, S::kCenter, {0.f, 45.f}, {840.f, 170.f});
  auto* amount = S::Text("Amount", total, S::kCenter, {0.f, 0.f}, {840.f, 170.f}, "0", 120.f, S::kInk);
  auto* coin = S::Coin("Coin", total, S::kCenter, {120.f, 0.f}, 104.f);
  auto* check = S::Circle("Check", total, S::kCenter, {-120.f, 0.f}, 96.f, S::kGreen);
  S::Text("Mark", check->transform(), S::kCenter, {0.f, 2.f}, {96.f, 96.f}, "\xE2\x9C\x93", 64.f, S::kWhite);
  auto* align = total->gameObject()->AddComponent<AlignIconByText>();
  align->_tmp = amount;
  align->_icon = coin->transform();
  // DejaVu Sans Bold digits are about 0.7 em wide: half a character of the centred text per
  // character, plus a gap and the coin's radius.
  align->_offsetStart = 84.f;
  // At font size 120 a digit is about 0.7 x 120 = 84 wide, and half of that is 42, rounded here to
  // 40. The start offset of 84 is the coin's radius of 52 plus a gap of 32. Change the font or
  // coin size and both numbers need working out again.
  align->_spaceOneText = 40.f;
  win->_monneyPoint = align;
  win->_imgV = check->transform();
  // The coin moves out as the total counts up; the mark keeps clear of the digits meanwhile.
  check->gameObject()->AddComponent<MirrorLocalX>()->_source = coin->transform();

  // Rare-tool progress, in a group of its own that goes once no rare tool is left to win.
  auto* rare = S::Full("RareTool", face);
  // The group fills the face, so its children keep the face's coordinates while one switch hides
  // caption, track and hint.
  win->_rareToolGroup = rare->gameObject();
  S::Text("RareCaption", rare, S::kCenter, {0.f, -120.f}, {800.f, 60.f}, "RARE TOOL PROGRESS", 40.f, S::kPurple);
  auto* track = S::Card("RareTrack", rare, S::kCenter, {0.f, -210.f}, {720.f, 76.f},
                        Color{0.9f, 0.9f, 0.95f, 1.f}, 38.f, false);
  track->SetRaycastTarget(false);
  // The fill has the track's exact size and the same radius of 38, half its height, so a full bar
  // covers the track edge to edge. The percent label is created after it and therefore draws on
  // top.
  auto* barRt = S::Node("RareFill", track->transform(), S::kCenter, {0.f, 0.f}, {720.f, 76.f});
  auto* bar = barRt->gameObject()->AddComponent<Image>();
  bar->SetShape(ImageShape::RoundedRectangle);
  bar->SetCornerRadius(38.f);
  bar->SetColor(S::kPurple);
  bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
  bar->SetFillAmount(0.f);
  bar->SetRaycastTarget(false);
  win->_loadingRareTool = bar;
  win->_tmpPercentRareTool =
      S::Text("Percent", track->transform(), S::kCenter, {0.f, 2.f}, {700.f, 76.f}, "0%", 46.f, S::kInk);
  S::Text("Hint", rare, S::kCenter, {0.f, -310.f}, {800.f, 60.f}, "Fill the bar to win a rare tool", 36.f,
          S::kInkSoft, false);

  // Buttons under the card: the video offer (with its countdown border) or a plain continue.
  const Vector2 bigButton{660.f, 160.f};
  auto* claim = S::MakeButton("BtnClaimX3", tr, S::kCenter, {0.f, -450.f}, bigButton, "CLAIM x2", 72.f, S::kGreen,
                              "WinPanelScript.ClickClamX3", win, [win] { win->ClickClamX3(); });
  // Inside the claim button, so it goes with it, and first among its children, so it draws under
  // the face.
  auto* border = CountdownRim(claim->transform(), {0.f, 0.f}, bigButton);
  border->transform()->SetSiblingIndex(0);
  win->_boderBtnClaimX3 = border;
  win->_btnClaimX3 = claim;
  // The panel receives the label as well as the button, so it can change the caption without
  // searching the button's children.
  win->_tmpClaimX3 = S::Caption(claim);
  // This takes the claim button's exact position and size, so only one of the two should be active
  // at a time.
  win->_btnContinue = S::MakeButton("BtnContinue", tr, S::kCenter, {0.f, -450.f}, bigButton, "CONTINUE", 72.f,
                                    S::kBlue, "WinPanelScript.ClickContinue", win, [win] { win->ClickContinue(); });
  win->_btnNoThanks = S::MakeButton("BtnNoThanks", tr, S::kCenter, {0.f, -640.f}, {440.f, 110.f}, "No thanks",
                                    48.f, S::kPill, "WinPanelScript.ClickNoThanks", win, [win] { win->ClickNoThanks(); });
  return win;
}

LosePanelScript* BuildLose(engine::Transform* root) {
  auto* lose = MakePanel<LosePanelScript>("PanelGameOver", root);
  auto* tr = lose->transform();
  // One reddish shade feeds both the full-screen dim and the card's face colour. Keeping it in a
  // single constant stops the two from drifting apart.
  const Color dim{0.12f, 0.03f, 0.05f, 0.66f};
  Dim(lose, tr, dim);

  Pop(lose, Ribbon(tr, {0.f, 620.f}, "LEVEL FAILED", S::kRed), 0.3f);

  auto* card = CardBox("Card", tr, {0.f, 170.f}, {920.f, 600.f}, S::PopUpFace(dim));
  Pop(lose, card);
  auto* face = FaceOf(card);
  auto* mark = S::Circle("Mark", face, S::kCenter, {0.f, 110.f}, 220.f, S::kRed);
  S::Text("Sign", mark->transform(), S::kCenter, {0.f, 4.f}, {220.f, 220.f}, "!", 150.f, S::kWhite);
  auto* des = S::Text("Cause", face, S::kCenter, {0.f, -140.f}, {840.f, 180.f}, "", 58.f, S::kInk);
  // The text starts empty and is supplied later through _tmpDes. At size 58 the 180 high box holds
  // three lines at the very most, so keep the messages short.
  des->SetWordWrap(true);
  lose->_tmpDes = des;

  const Vector2 bigButton{660.f, 160.f};
  auto* skip = S::MakeButton("BtnSkipLevel", tr, S::kCenter, {0.f, -330.f}, bigButton, "SKIP LEVEL  \xE2\x96\xB6",
                             68.f, S::kOrange, "LosePanelScript.ClickSkipLevel", lose, [lose] { lose->ClickSkipLevel(); });
  // Built like the rim of the win panel's claim button: as a child of the skip button it
  // disappears with it, and as the first child it draws under the face.
  auto* border = CountdownRim(skip->transform(), {0.f, 0.f}, bigButton);
  border->transform()->SetSiblingIndex(0);
  lose->_boder = border;
  lose->_btnNoThanks = S::MakeButton("BtnPlayAgain", tr, S::kCenter, {0.f, -540.f}, {500.f, 130.f}, "PLAY AGAIN",
                                     56.f, S::kBlue, "LosePanelScript.ClickNoThanks", lose,
                                     [lose] { lose->ClickNoThanks(); });
  return lose;
}

// The panel has two separate parts, a group with the shade and the tip, and a pointer layer with
// its own sorting. The upgrade cards belong to another screen and are slotted between the two by
// sorting order alone.
PanelTutorial* BuildTutorial(engine::Transform* root, const PanelsSetup& setup) {
  auto* tut = MakePanel<PanelTutorial>("PanelTutorial", root);
  auto* tr = tut->transform();
  auto* group = S::Full("TutGroup", tr);
  const Color dim{0.04f, 0.05f, 0.1f, 0.7f};
  // The dim is parented to the group and not to the panel, so turning the group off removes shade
  // and tip while the pointer layer can stay.
  Dim(tut, group, dim);
  auto* tip = CardBox("Tip", group, {0.f, 430.f}, {860.f, 200.f}, S::PopUpFace(dim));
  Pop(tut, tip);
  S::Text("Text", FaceOf(tip), S::kCenter, {0.f, 30.f}, {800.f, 80.f}, "Upgrade your factory!", 60.f, S::kInk);
  S::Text("Sub", FaceOf(tip), S::kCenter, {0.f, -45.f}, {800.f, 60.f}, "Tap an upgrade to earn more money", 40.f,
          S::kInkSoft, false);
  tut->_tutUpgradeContains = group->gameObject();

  // The pointers draw in a layer of their own, above the lifted upgrade cards.
  auto* layer = S::Full("PointerLayer", tr);
  auto* canvas = layer->gameObject()->AddComponent<engine::ui::Canvas>();
  // Hierarchy order alone would leave the pointers below the cards, which are raised by their
  // sorting order, so this layer needs an order of its own.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(setup.tutorialPointerOrder);
  // Arrow and caption are placed relative to this small node, so moving the anchor to another
  // target carries both along with their spacing intact.
  auto* anchor = S::Node("PointerAnchor", layer, S::kCenter, {0.f, -560.f}, {10.f, 10.f});
  tut->_pointerAnchor = anchor;
  auto* arrowRt = S::Node("Arrow", anchor, S::kCenter, {0.f, 250.f}, {200.f, 200.f});
  auto* arrow = arrowRt->gameObject()->AddComponent<Label>();
  arrow->SetText("\xE2\x96\xBC");
  arrow->SetFontSize(140.f);
  arrow->SetColor(S::kGold);
  arrow->SetRaycastTarget(false);
  auto* bob = arrowRt->gameObject()->AddComponent<EffMoveButton>();
  // These positions are relative to the anchor, and the start matches where the arrow was created.
  // The arrow travels 40 units, from 250 down to 210, towards the anchor.
  bob->_posStart = Vector3{0.f, 250.f, 0.f};
  bob->_posEnd = Vector3{0.f, 210.f, 0.f};
  bob->_timeMove = 0.5f;
  // The arrow and the tap caption both go into this list, so the panel can handle the pointers as
  // one set.
  tut->_tutUpgradeSp.push_back(arrowRt->gameObject());
  auto* tapRt = S::Node("Tap", anchor, S::kCenter, {0.f, 370.f}, {300.f, 90.f});
  auto* tap = tapRt->gameObject()->AddComponent<Label>();
  tap->SetText("TAP!");
  tap->SetFontSize(64.f);
  tap->SetBold(true);
  tap->SetColor(S::kWhite);
  tap->SetRaycastTarget(false);
  tut->_tutUpgradeSp.push_back(tapRt->gameObject());

  // An order already strictly between 0 and the pointers' order is kept; anything else becomes
  // half the pointers' order. With the default of 20, a layer at 5 stays at 5, while one at 0 or
  // 25 moves to 10. The halving is integer division, so a pointer order below 2 leaves no room in
  // between.
  if (auto* cards = setup.upgradeCardsLayer) {
    // The lifted cards must draw between the dimming and the pointers.
    if (cards->sortingOrder() <= 0 || cards->sortingOrder() >= setup.tutorialPointerOrder)
      cards->SetSortingOrder(setup.tutorialPointerOrder / 2);
    tut->_canvasUpgradeContains = cards;
  }
  return tut;
}

MascotPanel* BuildMascot(engine::Transform* root) {
  auto* panel = MakePanel<MascotPanel>("PanelMascots", root);
  // The close button's place is derived from this size: 820 / 2 - 70 = 340 on both axes. With its
  // 104 unit box it ends at 392, which is 18 units inside the card's edge of 410.
  const Vector2 size{820.f, 820.f};
  auto* face = PopUpCard(panel, {0.f, 40.f}, size);
  auto* head = S::Circle("Head", face, S::kCenter, {0.f, 90.f}, 340.f, S::kOrange);
  S::Circle("EyeL", head->transform(), S::kCenter, {-62.f, 40.f}, 56.f, S::kInk);
  S::Circle("EyeR", head->transform(), S::kCenter, {62.f, 40.f}, 56.f, S::kInk);
  auto* smile = S::Circle("Smile", head->transform(), S::kCenter, {0.f, -60.f}, 130.f, S::kWhite);
  smile->SetShape(ImageShape::Ring);
  smile->SetRingThickness(14.f);
  // The lower half of the ring.
  smile->SetFillMethod(engine::ui::FillMethod::Radial360);
  // Starting at nine o'clock and running anticlockwise, half a turn passes six o'clock and stops
  // at three, which leaves the bottom arc. A clockwise fill would turn the smile into a frown.
  smile->SetFillOrigin(engine::ui::fill_origin::RadialLeft);
  smile->SetFillClockwise(false);
  smile->SetFillAmount(0.5f);
  S::Text("Hello", face, S::kCenter, {0.f, -200.f}, {740.f, 90.f}, "Hi, I'm Torque!", 64.f, S::kInk);
  // The panel binds its close button itself, before its first frame.
  auto* close = S::Card("BtnClose", face, S::kCenter, {size.x * 0.5f - 70.f, size.y * 0.5f - 70.f}, {104.f, 104.f},
                        S::kRed, 52.f);
  S::Text("Text", close->transform(), S::kCenter, {0.f, 2.f}, {104.f, 104.f}, "\xE2\x9C\x95", 56.f, S::kWhite);
  // The button goes on the card's container, so shade and face belong to one control, while the
  // face is the graphic it acts on. Without the _btnClose assignment the panel would have no
  // button to bind.
  auto* button = close->transform()->parent()->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(close);
  panel->_btnClose = button;
  return panel;
}

// One switch row: caption on the left, the sliding switch on the right.
CustomToogle* ToggleRow(engine::Transform* face, float y, const std::string& caption, const char* key) {
  // The key is part of the row's name, which keeps the rows distinct in the hierarchy, and it is
  // also what ties the switch to its setting below.
  auto* row = S::Card(std::string("Row") + key, face, S::kCenter, {0.f, y}, {740.f, 140.f},
                      Color{0.94f, 0.95f, 0.98f, 1.f}, 36.f, false);
  row->SetRaycastTarget(false);
  LeftText("Caption", row->transform(), {-10.f, 0.f}, {660.f, 100.f}, caption, 54.f, S::kInk);

  const Vector2 trackSize{200.f, 96.f};
  auto* track = S::Node("Switch", row->transform(), S::kCenter, {230.f, 0.f}, trackSize);
  // The two faces cover the same area and only one is meant to show. Each caption is shifted 40
  // units away from the side where the knob rests in that state.
  auto* on = S::Card("On", track, S::kCenter, {0.f, 0.f}, trackSize, S::kGreen, 48.f, false);
  auto* off = S::Card("Off", track, S::kCenter, {0.f, 0.f}, trackSize, S::kGrey, 48.f, false);
  S::Text("Text", on->transform(), S::kCenter, {-40.f, 1.f}, {100.f, 80.f}, "ON", 34.f, S::kWhite);
  S::Text("Text", off->transform(), S::kCenter, {40.f, 1.f}, {100.f, 80.f}, "OFF", 34.f, S::kWhite);
  // At x 52 the 80 unit knob reaches 92 of the track's half width of 100, leaving 8 units, the
  // same margin as above and below it in the 96 high track.
  auto* knob = S::Circle("Knob", track, S::kCenter, {52.f, 0.f}, 80.f, S::kWhite);

  auto* toggle = track->gameObject()->AddComponent<CustomToogle>();
  toggle->_keyData = key;
  // Container objects are handed over, not the faces, so that switching a state off takes the
  // whole card with it.
  toggle->_objOn = on->transform()->parent()->gameObject();
  toggle->_objOff = off->transform()->parent()->gameObject();
  toggle->_objectMove = knob;
  // The first entry is the on position and the second the off position. The knob is created at the
  // first, matching the on state.
  toggle->_posMoveOnOff = {Vector3{52.f, 0.f, 0.f}, Vector3{-52.f, 0.f, 0.f}};

  // The whole track is the button.
  auto* hit = track->gameObject()->AddComponent<Image>();
  // A fully transparent image draws nothing but still gives the button an area to receive taps.
  hit->SetColor(Color::clear());
  auto* button = track->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(on);
  button->Bind("CustomToogle.ClickMe", toggle, [toggle] { toggle->ClickMe(); });
  return toggle;
}

SettingPanelScript* BuildSetting(engine::Transform* root, const PanelsSetup& setup) {
  auto* panel = MakePanel<SettingPanelScript>("PanelSetting", root);
  // ClickOpenPrivacy takes no argument, so the address has to be placed on the panel here.
  panel->_privacyUrl = setup.privacyUrl;
  const Vector2 size{860.f, 860.f};
  auto* face = PopUpCard(panel, {0.f, 20.f}, size);
  S::Text("Title", face, S::kCenter, {0.f, 320.f}, {600.f, 100.f}, "SETTINGS", 76.f, S::kInk);
  CloseButton(face, size, "SettingPanelScript.ClickClose", panel, [panel] { panel->ClickClose(); });
  // The keys come from the panel's own constants, so the switches and any code using those
  // constants refer to the same settings. Rows are 140 high and 170 apart, which leaves a 30 unit
  // gap.
  ToggleRow(face, 150.f, "Sound", SettingPanelScript::kKeySound);
  ToggleRow(face, -20.f, "Vibration", SettingPanelScript::kKeyVibration);
  S::MakeButton("BtnPrivacy", face, S::kCenter, {0.f, -230.f}, {560.f, 120.f}, "Privacy Policy", 50.f, S::kBlue,
                "SettingPanelScript.ClickOpenPrivacy", panel, [panel] { panel->ClickOpenPrivacy(); });
  return panel;
}

// Not all the buttons fit at once. "Not now" spans y -345 to -235 and "Later" spans -370 to -270,
// so they overlap and must not be shown together. The panel gets all three button objects in order
// to choose between them.
PanelRating* BuildRating(engine::Transform* root) {
  auto* panel = MakePanel<PanelRating>("PanelRating", root);
  auto* face = PopUpCard(panel, {0.f, 0.f}, {920.f, 880.f});
  S::Text("Title", face, S::kCenter, {0.f, 330.f}, {840.f, 100.f}, "Enjoying the game?", 68.f, S::kInk);
  S::Text("Sub", face, S::kCenter, {0.f, 245.f}, {840.f, 70.f}, "Tap a star to rate us", 44.f, S::kInkSoft, false);

  constexpr int kStars = 5;
  for (int i = 0; i < kStars; ++i) {
    // Subtracting 2 centres five stars: x runs -320, -160, 0, 160, 320, with 10 units between the
    // 150 wide boxes. A different star count needs a different centre value.
    float x = (static_cast<float>(i) - 2.f) * 160.f;
    auto* starRt = S::Node("Star" + std::to_string(i), face, S::kCenter, {x, 90.f}, {150.f, 150.f});
    auto* hit = starRt->gameObject()->AddComponent<Image>();
    hit->SetColor(Color::clear());
    S::Text("Empty", starRt, S::kCenter, {0.f, 0.f}, {150.f, 150.f}, "\xE2\x98\x86", 130.f, S::kGrey, false);
    // The filled star lies exactly over the empty one and is created after it, so showing or
    // hiding it alone changes the star's look.
    auto* fill = S::Text("Fill", starRt, S::kCenter, {0.f, 0.f}, {150.f, 150.f}, "\xE2\x98\x85", 130.f, S::kGold, false);
    // Fills are added in loop order, so entry i belongs to the star that calls ClickStar(i). The
    // index is zero-based: the third star passes 2.
    panel->_starFills.push_back(fill->gameObject());
    auto* button = starRt->gameObject()->AddComponent<Button>();
    // The index is captured by value because the callback runs long after the loop variable is
    // gone.
    button->Bind("PanelRating.ClickStar", panel, [panel, i] { panel->ClickStar(i); });
  }

  auto* notNow = S::MakeButton("BtnNotNow", face, S::kCenter, {0.f, -290.f}, {440.f, 110.f}, "Not now", 48.f,
                               S::kGrey, "PanelRating.ClickClose", panel, [panel] { panel->ClickClose(); });
  auto* rate = S::MakeButton("BtnRate", face, S::kCenter, {0.f, -150.f}, {560.f, 150.f}, "RATE", 72.f, S::kGreen,
                             "PanelRating.ClickRate", panel, [panel] { panel->ClickRate(); });
  auto* later = S::MakeButton("BtnLater", face, S::kCenter, {0.f, -320.f}, {360.f, 100.f}, "Later", 44.f, S::kGrey,
                              "PanelRating.ClickClose", panel, [panel] { panel->ClickClose(); });
  panel->_btnNotNow = notNow->gameObject();
  panel->_btnRate = rate->gameObject();
  panel->_btnLater = later->gameObject();
  return panel;
}

PanelNoAds* BuildNoAds(engine::Transform* root) {
  auto* panel = MakePanel<PanelNoAds>("PanelNoAds", root);
  auto* face = PopUpCard(panel, {0.f, 0.f}, {860.f, 560.f});
  S::Text("Title", face, S::kCenter, {0.f, 180.f}, {780.f, 90.f}, "No video available", 64.f, S::kInk);
  auto* body = S::Text("Body", face, S::kCenter, {0.f, 40.f}, {760.f, 160.f},
                       "There is no video to watch right now. Please try again later.", 44.f, S::kInkSoft, false);
  // The sentence is too long for one line of 760 units at size 44, so it relies on wrapping within
  // the 160 high box.
  body->SetWordWrap(true);
  S::MakeButton("BtnOK", face, S::kCenter, {0.f, -160.f}, {420.f, 130.f}, "OK", 64.f, S::kBlue, "PanelNoAds.ClickOK",
                panel, [panel] { panel->ClickOK(); });
  return panel;
}

}  // namespace

// The sequence of builder calls sets which panel covers which, so a new panel belongs at the point
// where it should draw.
BuiltPanels BuildPanels(const PanelsSetup& setup) {
  BuiltPanels out;
  // With no root nothing is created or registered and all the returned pointers are null, so
  // callers must check before using them.
  if (!setup.root) return out;
  engine::Transform* root = setup.root;
  out.win = BuildWin(root);
  out.lose = BuildLose(root);
  out.tutorial = BuildTutorial(root, setup);
  out.mascot = BuildMascot(root);
  out.setting = BuildSetting(root, setup);
  out.rating = BuildRating(root);
  out.noAds = BuildNoAds(root);

  // Rows are identified by their type, and their sequence here differs from the creation order
  // above without affecting drawing. A panel missing from this list would exist but have no entry
  // in the table.
  RegisterPanel(setup.rows, TypePanelUI::PanelGameOver, out.lose);
  RegisterPanel(setup.rows, TypePanelUI::PanelGameWin, out.win);
  RegisterPanel(setup.rows, TypePanelUI::PanelSetting, out.setting);
  RegisterPanel(setup.rows, TypePanelUI::PanelMascots, out.mascot);
  RegisterPanel(setup.rows, TypePanelUI::PanelTutorial, out.tutorial);
  RegisterPanel(setup.rows, TypePanelUI::PanelNoAds, out.noAds);
  RegisterPanel(setup.rows, TypePanelUI::PanelRating, out.rating);

  if (setup.devTools) out.uiTest = engine::GameObject::Create("UITest", root)->AddComponent<UITest>();
  return out;
}

}  // namespace game
