#include "game/scenes/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/AnimText.h"
#include "game/ui/PreLoadingControl.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;

}  // namespace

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

  auto* notice = S::Card("SaveNotice", canvas->transform(), S::kTop, {0.f, -330.f}, {760.f, 76.f}, S::kDim, 24.f);
  S::Text("Text", notice->transform(), S::kCenter, {0.f, 0.f}, {720.f, 60.f}, "Progress not saved: storage full or read-only",
          30.f, S::kWhite);
  notice->gameObject()->SetActive(false);
  overlay->_saveNotice = notice->gameObject();
  return overlay;
}

}  // namespace game
