/*
 * Assembles interface objects in code and hands the widgets that change at run time to the
 * components that drive them. The loading scene gets a backdrop, a title, a bar and animated text,
 * and then asks for the persistent curtain, which is built only when none exists yet. The
 * curtain's canvas carries the consent card and the save notice, and parents the video layer and,
 * in development, the statistics layer. Sorting orders stack these layers: 0 for the loading
 * screen, 100 for the curtain, 200 for the video and 300 for the statistics.
 */
#include "game/scenes/LoadingScreen.h"

#include "engine/backend/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StatsOverlay.h"
#include "game/scenes/ScreenKit.h"
#include "game/services/SponsoredVideoOverlay.h"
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
  // The shadow is created before the line it belongs to, so it draws beneath it, and it sits 8
  // units lower (66 against 74).
  S::Text("Shadow", title, S::kCenter, {0.f, 66.f}, {1000.f, 140.f}, "PERFECT", 132.f, Color{0.1f, 0.2f, 0.4f, 0.35f});
  S::Text("Line1", title, S::kCenter, {0.f, 74.f}, {1000.f, 140.f}, "PERFECT", 132.f, S::kWhite);
  S::Text("Line2", title, S::kCenter, {0.f, -64.f}, {1000.f, 140.f}, "TORQUE", 132.f, S::kOrange);

  auto* track = S::Card("LoadingTrack", canvas, S::kBottom, {0.f, 420.f}, {820.f, 64.f}, S::kPill, 32.f, false);
  auto* bar = S::Fill("LoadingBar", track->transform(), S::kOrange);
  // The 8 unit inset on each side leaves a bar 48 high inside the 64 high track, so the corner
  // radius of 24 gives it fully round ends. Change the inset and the radius together.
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
  // Calling this on every build of the loading scene is harmless, since a curtain that already
  // exists is returned as it is.
  BuildCurtain();
}

UIAllGame* BuildCurtain() {
  // Without this early return, a second call would stack another canvas, consent card and video
  // layer over the first.
  if (auto* existing = UIAllGame::Current()) return existing;
  auto* canvas = engine::ui::Canvas::Create("UIAllGame", 100);
  auto* overlay = canvas->gameObject()->AddComponent<UIAllGame>();
  // The curtain starts both fully transparent and inactive, so the scene below stays visible until
  // the overlay uses the image it holds in _bg.
  auto* bg = S::Fill("BG", canvas->transform(), Color{0.07f, 0.09f, 0.16f, 0.f});
  bg->gameObject()->SetActive(false);
  overlay->_bg = bg;

  auto* consent = S::Full("GdprConsent", canvas->transform());
  S::Fill("Dim", consent, S::kDim);
  // PopUpFace gets the same colour as the dim fill behind the card, so change the two together.
  auto* card = S::Card("Card", consent, S::kCenter, {0.f, 0.f}, {900.f, 700.f}, S::PopUpFace(S::kDim), 48.f);
  S::Text("Title", card->transform(), S::kCenter, {0.f, 230.f}, {840.f, 90.f}, "Your data, your choice", 56.f);
  auto* body = S::Text("Body", card->transform(), S::kCenter, {0.f, 40.f}, {800.f, 260.f},
                       "We show rewarded videos from an ad partner. Accept to let it use data to measure and "
                       "personalise the videos.",
                       38.f, S::kInkSoft, false);
  body->SetWordWrap(true);
  S::MakeButton("BtnAccept", card->transform(), S::kCenter, {0.f, -220.f}, {480.f, 140.f}, "ACCEPT", 60.f, S::kGreen,
                "UIAllGame.ClickAcceptGDPR", overlay, [overlay] { overlay->ClickAcceptGDPR(); });
  // Switching off the full-screen parent hides the dim and the card together, which is why the
  // overlay is given this object and not the card.
  consent->gameObject()->SetActive(false);
  overlay->_gdprConsent = consent->gameObject();

  // Under the level reward card, clear of the top bar and of the play field.
  auto* notice = S::Card("SaveNotice", canvas->transform(), S::kTop, {0.f, -400.f}, {840.f, 70.f}, S::kDim, 35.f);
  S::Text("Text", notice->transform(), S::kCenter, {0.f, 0.f}, {800.f, 56.f}, "Progress not saved: storage full or read-only",
          27.f, S::kWhite);
  // The card's container, shade and face together: the face alone left its shade on every screen.
  auto* noticeCard = notice->transform()->parent()->gameObject();
  noticeCard->SetActive(false);
  overlay->_saveNotice = noticeCard;
  BuildSponsoredVideo(canvas->transform());
  if (engine::App::config().dev) BuildStatsOverlay(canvas->transform());
  return overlay;
}

void BuildStatsOverlay(engine::Transform* persistentRoot) {
  // Above everything, the video included; hidden until F3, never a raycast target.
  auto* layer = S::Full("StatsOverlay", persistentRoot);
  // A nested canvas normally sorts with its parent, here at 100. The override lets 300 count,
  // which puts it over the video's 200.
  auto* layerCanvas = layer->gameObject()->AddComponent<engine::ui::Canvas>();
  layerCanvas->SetOverrideSorting(true);
  layerCanvas->SetSortingOrder(300);
  auto* stats = layer->gameObject()->AddComponent<engine::ui::StatsOverlay>();
  auto* card = S::Card("Card", layer, S::kBottom, {0.f, 84.f}, {1040.f, 120.f}, Color{0.f, 0.f, 0.f, 0.6f}, 16.f, false);
  card->SetRaycastTarget(false);
  auto* text = S::Text("Text", card->transform(), S::kCenter, {0.f, 0.f}, {1000.f, 104.f}, "", 34.f, S::kWhite, false);
  // Only the card's container is switched off. The component sits on the layer, which stays
  // active, so it can still react while the panel is hidden.
  stats->_panel = card->transform()->parent()->gameObject();
  stats->_text = text;
  stats->_panel->SetActive(false);
}

void BuildSponsoredVideo(engine::Transform* persistentRoot) {
  // Its own layer above the curtain and every screen: a video covers the whole game.
  auto* layer = S::Full("SponsoredVideo", persistentRoot);
  auto* layerCanvas = layer->gameObject()->AddComponent<engine::ui::Canvas>();
  layerCanvas->SetOverrideSorting(true);
  layerCanvas->SetSortingOrder(200);
  auto* overlay = layer->gameObject()->AddComponent<SponsoredVideoOverlay>();

  // Everything visible hangs under this root, while the component sits on the layer above it. The
  // root can therefore be switched off at the end without deactivating the overlay itself.
  auto* root = S::Full("Video", layer);
  S::Fill("Screen", root, Color{0.03f, 0.04f, 0.08f, 1.f});
  // The "video": a sky, a sun and a strip of ground.
  auto* frame = S::Card("Frame", root, S::kCenter, {0.f, 120.f}, {960.f, 620.f}, Color{0.35f, 0.62f, 0.95f, 1.f}, 28.f,
                        false);
  S::Circle("Sun", frame->transform(), S::kCenter, {250.f, 140.f}, 150.f, S::kGold)->SetRaycastTarget(false);
  // The ground fills the frame's lower part; its own rounded corners follow the frame's.
  auto* ground = S::Node("Ground", frame->transform(), S::kBottom, {0.f, 0.f}, {960.f, 200.f})->gameObject()->AddComponent<Image>();
  ground->SetColor(Color{0.3f, 0.7f, 0.35f, 1.f});
  ground->SetShape(engine::ui::ImageShape::RoundedRectangle);
  ground->SetCornerRadius(28.f);
  ground->SetRaycastTarget(false);
  S::Text("Caption", frame->transform(), S::kCenter, {-130.f, 0.f}, {560.f, 120.f}, "Your game here", 64.f, S::kWhite);
  S::Text("Label", root, S::kTop, {0.f, -230.f}, {900.f, 80.f}, "SPONSORED VIDEO", 48.f, S::kGrey);
  S::Text("Hint", root, S::kBottom, {0.f, 430.f}, {900.f, 120.f}, "Watch to the end for your reward", 44.f, S::kWhite);

  auto* ring = S::Circle("Ring", root, S::kTopLeft, {130.f, -230.f}, 132.f, S::kOrange);
  // The disc becomes a 14 unit ring filled clockwise from the top: an amount of 1 is the whole
  // ring, and 0.25 is the arc from twelve to three o'clock.
  ring->SetShape(engine::ui::ImageShape::Ring);
  ring->SetRingThickness(14.f);
  ring->SetFillMethod(engine::ui::FillMethod::Radial360);
  ring->SetFillOrigin(engine::ui::fill_origin::RadialTop);
  ring->SetFillClockwise(true);
  ring->SetFillAmount(1.f);
  ring->SetRaycastTarget(false);
  auto* seconds = S::Text("Seconds", ring->transform(), S::kCenter, {0.f, 0.f}, {120.f, 90.f}, "5", 56.f, S::kWhite);

  // The callback keeps a raw pointer to the overlay. That holds because the button is a descendant
  // of the object the overlay is attached to.
  auto* close = S::MakeButton("BtnClose", root, S::kTopRight, {-130.f, -230.f}, {120.f, 120.f}, "\u00d7", 72.f,
                              S::kGrey, "SponsoredVideoOverlay.ClickClose", overlay, [overlay] { overlay->ClickClose(); });
  (void)close;
  overlay->_root = root->gameObject();
  overlay->_ring = ring;
  overlay->_seconds = seconds;
  root->gameObject()->SetActive(false);
}

}  // namespace game
