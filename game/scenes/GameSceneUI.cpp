#include "game/scenes/GameSceneUI.h"

#include <string>

#include "engine/backend/App.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAutomation.h"
#include "game/core/GamePlayMananager.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/AnimText.h"
#include "game/ui/EffectScaleButton.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelsBuilder.h"
#include "game/ui/PreLoadingControl.h"
#include "game/ui/StartPanelScript.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIScrewSliderGroup.h"
#include "game/ui/UIScrewSliderItem.h"
#include "game/ui/UIStyle.h"
#if __has_include("game/play/EffectTextCombo.h")
#include "game/play/EffectTextCombo.h"
#define PT_HAS_EFFECT_TEXT_COMBO 1
#endif

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;
using engine::ui::TextAlignment;
using S = UIStyle;

// Enough for the longest level of the content (8 screws) with room to spare.
constexpr int kStageMarks = 10;
constexpr float kTopBarY = -22.f;  // top edge of the money and level pills
constexpr float kPillHeight = 96.f;

Transform* CardOf(Image* face) { return face->transform()->parent(); }

UIMove* SlideIn(Transform* t, Vector3 hide, Vector3 show, float duration = 0.3f) {
  auto* move = t->gameObject()->AddComponent<UIMove>();
  move->m_hidePos = hide;
  move->m_showPos = show;
  move->SetDuration(duration);
  return move;
}

// ---- HUD ----

PanelInGame* BuildInGame(Transform* canvas) {
  auto* root = S::Full("PanelInGame", canvas);
  auto* panel = root->gameObject()->AddComponent<PanelInGame>();

  // The hint sits low, clear of the object; it must never catch the touch that drives a screw.
  auto* hintFace = S::Card("Hint", root, S::kBottom, {0.f, 470.f}, {780.f, 200.f}, S::kPill, 48.f, false);
  hintFace->SetRaycastTarget(false);
  S::Text("Title", hintFace->transform(), S::kCenter, {0.f, 34.f}, {740.f, 76.f}, "HOLD TO DRIVE", 62.f, S::kWhite);
  S::Text("Sub", hintFace->transform(), S::kCenter, {0.f, -42.f}, {740.f, 56.f}, "let go as the screw seats", 40.f,
          Color{1.f, 1.f, 1.f, 0.85f}, false);
  CardOf(hintFace)->gameObject()->SetActive(false);
  panel->_tmpTut = CardOf(hintFace);

  // Takes the settings button's place, which is off during play.
  auto* replay = S::MakeButton("BtnReplay", root, S::kTopRight, {-90.f, kTopBarY - kPillHeight * 0.5f},
                               {100.f, 100.f}, "\u21BB", 60.f, S::kOrange, "PanelInGame.ClickReplay", panel,
                               [panel] { panel->ClickReplay(); });
  panel->_btnReplay = replay->gameObject();

#ifdef PT_HAS_EFFECT_TEXT_COMBO
  panel->_effectTextCombo = EffectTextCombo::Create(root);
#endif
  root->gameObject()->SetActive(false);
  return panel;
}

// ---- home ----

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

// ---- overlay ----

UIScrewSliderGroup* BuildStageMarks(Transform* parent) {
  auto* rt = S::Node("ScrewSlider", parent, S::kTop, S::kCenter, {0.f, -172.f}, {900.f, 40.f});
  auto* group = rt->gameObject()->AddComponent<UIScrewSliderGroup>();
  group->_spacing = 80.f;
  for (int i = 0; i < kStageMarks; ++i) {
    auto* bg = S::Card("Mark" + std::to_string(i), rt, S::kCenter, {(i - (kStageMarks - 1) * 0.5f) * 80.f, 0.f},
                       {66.f, 26.f}, Color{0.1f, 0.12f, 0.2f, 0.35f}, 13.f, false);
    bg->SetRaycastTarget(false);
    auto* fill = S::Fill("Fill", bg->transform(), Color{1.f, 1.f, 1.f, 0.f});
    fill->SetShape(engine::ui::ImageShape::RoundedRectangle);
    fill->SetCornerRadius(13.f);
    fill->SetRaycastTarget(false);
    auto* item = CardOf(bg)->gameObject()->AddComponent<UIScrewSliderItem>();
    item->_imgBG = bg;
    item->_imgContent = fill;
    group->uIScrewSliderItems.push_back(item);
  }
  rt->gameObject()->SetActive(false);
  return group;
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
  panel->_levelUIContain = level->gameObject();

  auto* settings = S::MakeButton("BtnSettings", root, S::kTopRight, {-90.f, kTopBarY - kPillHeight * 0.5f},
                                 {100.f, 100.f}, "\u2699", 64.f, S::kPill, "PanelAllGame.ClickSetting", panel,
                                 [panel] { panel->ClickSetting(); });
  panel->_btnSettings = settings->gameObject();

  panel->_uiScrewSliderGroup = BuildStageMarks(root);
  return panel;
}

// ---- stand-in for the special-level offer of later work ----

// The flow controller hides the home screen and the overlay to open the offer; without a panel
// there the player would be left with no way on. A bare notice with the decline path only. (The
// rare-tool panel is left unregistered: the win screen then keeps the reward for a later win.)
PanelBase* StandIn(Transform* canvas, TypePanelUI type, const std::string& title, const std::string& binding,
                   std::function<void()> onContinue) {
  auto* root = S::Full(ToString(type), canvas);
  auto* panel = root->gameObject()->AddComponent<PanelBase>();
  S::Fill("Dim", root, S::kDim);
  auto* card = S::Card("Card", root, S::kCenter, {0.f, 0.f}, {860.f, 520.f}, S::kCard, 48.f);
  S::Text("Title", card->transform(), S::kCenter, {0.f, 130.f}, {800.f, 90.f}, title, 64.f);
  S::MakeButton("BtnContinue", card->transform(), S::kCenter, {0.f, -120.f}, {480.f, 150.f}, "CONTINUE", 60.f,
                S::kGreen, binding, panel, std::move(onContinue));
  panel->m_elementAnims.push_back(SlideIn(CardOf(card), {0.f, -1400.f, 0.f}, {0.f, 0.f, 0.f}));
  root->gameObject()->SetActive(false);
  return panel;
}

void BuildStandIns(Transform* canvas, UIManager& ui) {
  ui._panelDTOs.push_back(PanelDTO::Make(
      TypePanelUI::PanelSpecialLevel,
      StandIn(canvas, TypePanelUI::PanelSpecialLevel, "Special level!", "PanelSpecialLevel.ClickNoThanks", [] {
        // The decline path: go on with the next level.
        auto* flow = GamePlayMananager::I();
        flow->SetLEVEL(flow->LEVEL() + 1);
        flow->SetLevel_Playing(flow->LEVEL());
        flow->InitGame();
        auto* manager = UIManager::I();
        manager->Hide(TypePanelUI::PanelSpecialLevel, nullptr);
        manager->Show(TypePanelUI::PanelAllGame, nullptr, 0.f);
        manager->Show(TypePanelUI::PanelStart, nullptr, 0.f);
      })));
}

}  // namespace

void BuildGameUI(UIManager& ui) {
  auto* canvas = engine::ui::Canvas::Create("Canvas", 0)->transform();
  // Drawing order: the HUD under the home screen under the overlay, then every pop-up.
  auto* inGame = BuildInGame(canvas);
  auto* start = BuildStart(canvas);
  auto* allGame = BuildAllGame(canvas);
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelStart, start));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelInGame, inGame));
  ui._panelDTOs.push_back(PanelDTO::Make(TypePanelUI::PanelAllGame, allGame));
  BuildStandIns(canvas, ui);
  // The end-of-level and pop-up panels cover all of the above.
  PanelsSetup panels;
  panels.root = S::Full("Panels", canvas);
  panels.rows = &ui._panelDTOs;
  panels.upgradeCardsLayer = start->_upgradeContain->GetComponent<engine::ui::Canvas>();
  panels.devTools = engine::App::config().dev;
  BuildPanels(panels);
}

void BuildLoadingUI() {
  auto* canvas = engine::ui::Canvas::Create("Canvas", 0)->transform();
  S::Fill("Sky", canvas, Color{0.45f, 0.72f, 0.96f, 1.f})->SetRaycastTarget(false);
  auto* title = S::Node("Title", canvas, S::kCenter, {0.f, 260.f}, {1000.f, 300.f});
  S::Text("Shadow", title, S::kCenter, {0.f, 66.f}, {1000.f, 140.f}, "PERFECT", 132.f, Color{0.1f, 0.2f, 0.4f, 0.35f});
  S::Text("Line1", title, S::kCenter, {0.f, 74.f}, {1000.f, 140.f}, "PERFECT", 132.f, S::kWhite);
  S::Text("Line2", title, S::kCenter, {0.f, -64.f}, {1000.f, 140.f}, "TORQUE", 132.f, S::kOrange);

  auto* track = S::Card("LoadingTrack", canvas, S::kBottom, {0.f, 420.f}, {820.f, 64.f}, S::kPill, 32.f, false);
  auto* bar = S::Fill("LoadingBar", track->transform(), S::kOrange);
  bar->rectTransform()->SetOffsetMin({8.f, 8.f});
  bar->rectTransform()->SetOffsetMax({-8.f, -8.f});
  bar->SetShape(engine::ui::ImageShape::RoundedRectangle);
  bar->SetCornerRadius(24.f);
  bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
  bar->SetFillAmount(0.f);
  auto* loading = S::Text("Loading", canvas, S::kBottom, {0.f, 520.f}, {600.f, 70.f}, "LOADING", 48.f, S::kWhite);
  auto* dots = loading->gameObject()->AddComponent<AnimText>();
  dots->_tmp = loading;
  dots->_contents = {"LOADING", "LOADING.", "LOADING..", "LOADING..."};
  dots->_time = 0.25f;

  auto* control = engine::GameObject::Create("PreLoadingControl")->AddComponent<PreLoadingControl>();
  control->_loadingBar = bar;
  BuildCurtain();
}

UIAllGame* BuildCurtain() {
  if (auto* existing = UIAllGame::Current()) return existing;
  auto* canvas = engine::ui::Canvas::Create("UIAllGame", 100);
  auto* overlay = canvas->gameObject()->AddComponent<UIAllGame>();
  auto* bg = S::Fill("BG", canvas->transform(), Color{0.07f, 0.09f, 0.16f, 0.f});
  bg->gameObject()->SetActive(false);
  overlay->_bg = bg;

  auto* consent = S::Full("GdprConsent", canvas->transform());
  S::Fill("Dim", consent, S::kDim);
  auto* card = S::Card("Card", consent, S::kCenter, {0.f, 0.f}, {900.f, 700.f}, S::kCard, 48.f);
  S::Text("Title", card->transform(), S::kCenter, {0.f, 230.f}, {840.f, 90.f}, "Your data, your choice", 56.f);
  auto* body = S::Text("Body", card->transform(), S::kCenter, {0.f, 40.f}, {800.f, 260.f},
                       "We show rewarded videos from an ad partner. Accept to let it use data to measure and "
                       "personalise the videos.",
                       38.f, S::kInkSoft, false);
  body->SetWordWrap(true);
  S::MakeButton("BtnAccept", card->transform(), S::kCenter, {0.f, -220.f}, {480.f, 140.f}, "ACCEPT", 60.f, S::kGreen,
                "UIAllGame.ClickAcceptGDPR", overlay, [overlay] { overlay->ClickAcceptGDPR(); });
  consent->gameObject()->SetActive(false);
  overlay->_gdprConsent = consent->gameObject();
  return overlay;
}

void RegisterScreenAutomation() {
  engine::ui::RegisterAutomation();
  engine::ScriptRunner::RegisterCommand("until", [](const engine::ScriptRunner::Args& args, engine::ScriptContext& ctx) {
    if (args.empty() || args.size() > 2) ctx.Fail("until: expected PANEL [S]");
    auto type = ParseEnum<TypePanelUI>(args[0]);
    if (!type) ctx.Fail("until: expected a TypePanelUI member, got '" + args[0] + "'");
    double seconds = args.size() == 2 ? ctx.Number(args[1], "seconds") : 10.0;
    if (!(seconds >= 0.0)) ctx.Fail("until: expected seconds from 0, got '" + args[1] + "'");
    bool reached = ctx.AdvanceUntil(
        [t = *type] {
          auto* ui = UIManager::Current();
          return ui && ui->IsPanelOn(t);
        },
        seconds);
    if (!reached && !ctx.ended())
      ctx.Fail("until: " + args[0] + " not on after " + (args.size() == 2 ? args[1] : std::string("10")) + " s");
  });
  // A picture of the window as it is now (windowed runs started with --screenshot, which keeps the
  // last frame readable); headless there is no picture, and the command only says so.
  engine::ScriptRunner::RegisterCommand("screenshot", [](const engine::ScriptRunner::Args& args,
                                                         engine::ScriptContext& ctx) {
    if (args.size() != 1) ctx.Fail("screenshot: expected FILE");
    if (engine::App::config().headless) {
      engine::Log::Info("screenshot " + args[0] + ": no picture headless");
      return;
    }
    if (!engine::Renderer::SaveFramePNG(args[0])) ctx.Fail("screenshot: could not save " + args[0]);
  });
  engine::Snapshot::Register("panels_on", [] {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    auto* ui = UIManager::Current();
    for (int i = 0; ui && i < EnumCount<TypePanelUI>(); ++i) {
      auto type = static_cast<TypePanelUI>(i);
      if (ui->IsPanelOn(type)) out.push_back(ToString(type));
    }
    return out;
  });
}

}  // namespace game
