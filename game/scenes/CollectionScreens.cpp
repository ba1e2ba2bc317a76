/*
 * Builds the tools screen, the product screen, two notices and the rare tool offer in code. Each
 * Build function makes a panel, hangs cards, labels and buttons under it, and stores in the
 * panel's fields the parts that have to change later, so a field left unset here is a part the
 * panel cannot reach. Shared pieces such as the sheet, the ribbon, inner pop-ups and the pager
 * come from small helpers. Buttons call back into their panel or item through captured pointers
 * and are bound with that same object as owner. The two functions at the end are the way in, and
 * they register the finished panels in the caller's rows.
 */
#include "game/scenes/CollectionScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Constrains.h"
#include "game/core/LevelManager.h"
#include "game/economy/PanelMissionComplete.h"
#include "game/economy/PanelUnlockChapter.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/ToolPanel.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/AlignIconByText.h"
#include "game/ui/EffMoveButton.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::ImageShape;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;
using namespace kit;

// The top strip stays clear: the overlay's money shows through it (it shakes when money is short).
constexpr float kTopStrip = 150.f;
constexpr Color kSheet{0.93f, 0.95f, 0.99f, 1.f};
constexpr Color kSlot{1.f, 1.f, 1.f, 1.f};
// The second colour of the on/off pairs given to the unlock buttons of both screens.
constexpr Color kFaceOff{0.62f, 0.65f, 0.72f, 1.f};
const Vector2 kRibbon{520.f, 120.f};

// The full-screen sheet of a collection screen, below the top strip; it slides up on showing.
RectTransform* Sheet(PanelBase* panel) {
  auto* sheet = S::Full("Sheet", panel->transform());
  sheet->SetOffsetMax({0.f, -kTopStrip});
  auto* img = sheet->gameObject()->AddComponent<Image>();
  img->SetShape(ImageShape::RoundedRectangle);
  img->SetCornerRadius(56.f);
  img->SetColor(kSheet);
  auto* scale = sheet->gameObject()->AddComponent<UIScale>();
  // These hold scale factors, not positions: the sheet goes from 0.94 to its full size in 0.2 s.
  scale->m_hidePos = Vector3{0.94f};
  scale->m_showPos = Vector3{1.f};
  scale->m_duration = 0.2f;
  // Joins the panel's own list of element animations; without this entry nothing here would tie
  // the animation to the panel.
  panel->m_elementAnims.push_back(scale);
  return sheet;
}

// Returns the whole card, not its face, so a caller that wants to recolour the face has to look it
// up. The label goes out only when asked for. The corner radius follows the height: 120 gives 48.
RectTransform* TitleRibbon(Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size, const std::string& text,
                      Color color, float fontSize, Label** label = nullptr) {
  auto* face = S::Card("Title", parent, anchor, pos, size, color, size.y * 0.4f);
  auto* l = S::Text("Text", face->transform(), S::kCenter, {0.f, 3.f}, size - Vector2{30.f, 10.f}, text, fontSize,
                    S::kWhite);
  if (label) *label = l;
  return static_cast<RectTransform*>(CardOf(face));
}

Button* CornerClose(Transform* parent, Vector2 anchor, Vector2 pos, const std::string& binding,
                    const engine::Component* owner, std::function<void()> handler) {
  return S::MakeButton("BtnClose", parent, anchor, pos, {104.f, 104.f}, "\xE2\x9C\x95", 56.f, S::kRed, binding, owner,
                       std::move(handler));
}

// A button whose caption is an amount after a coin, both centred together on the button.
Label* PriceButton(Button* button, Vector2 size, float fontSize) {
  // Makes room for the coin by moving the caption right and narrowing it. For a 560 by 160 button
  // at font 72 the coin is 75.6 wide with its centre at -214.2, which leaves 28 to the left edge;
  // the caption moves 43.8 right and is 444.4 wide. Returns the caption, so the panel can write
  // the amount.
  auto* caption = S::Caption(button);
  auto* face = caption->transform()->parent();
  const float coin = fontSize * 1.05f;
  caption->rectTransform()->SetAnchoredPosition({coin * 0.5f + 6.f, 2.f});
  caption->rectTransform()->SetSizeDelta({size.x - coin - 40.f, size.y - 8.f});
  S::Coin("Coin", face, S::kCenter, {-size.x * 0.5f + coin * 0.5f + 28.f, 0.f}, coin);
  return caption;
}

// A pop-up inside a panel: its backdrop (dimming, off) and the card that grows in it.
RectTransform* InnerPopUp(Transform* parent, const char* name, Vector2 size) {
  auto* backdrop = S::Full(name, parent);
  S::Fill("Dim", backdrop, S::kDim);
  auto* face = S::Card("PopUp", backdrop, S::kCenter, {0.f, 0.f}, size, S::PopUpFace(S::kDim), 48.f);
  // The backdrop is what starts switched off, while the card inside it is what gets returned: to
  // be seen, the card needs this ancestor switched on.
  backdrop->gameObject()->SetActive(false);
  return static_cast<RectTransform*>(CardOf(face));
}

Label* Wrapped(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
               float fontSize, Color color) {
  auto* l = S::Text(name, parent, S::kCenter, pos, size, text, fontSize, color, false);
  l->SetWordWrap(true);
  return l;
}

// A paged view filling `area`, with `pages` empty pages; returns the pages.
std::vector<RectTransform*> Pager(RectTransform* area, int pages, engine::ui::PagedScrollView** out) {
  auto* view = area->gameObject()->AddComponent<engine::ui::PagedScrollView>();
  auto* content = S::Full("Content", area);
  view->SetContent(content);
  std::vector<RectTransform*> made;
  // A negative count is raised to 0 first, because as a size_t it would ask for a huge reserve;
  // the loop then makes no pages.
  made.reserve(static_cast<size_t>(std::max(pages, 0)));
  for (int p = 0; p < pages; ++p) made.push_back(S::Full("Page" + std::to_string(p), content));
  // Lined up now, while they are empty: lined up when the screen first opens, each page's resize
  // would walk everything built on it again (the product screen opens at every level's start).
  view->SetScrollOffset(0.f);
  *out = view;
  return made;
}

// ---- tools ----

constexpr int kToolColumns = 4;

// The card carries the item and its button, and the marks inside it are handed to the item one by
// one. None of them is switched off here, so the item has to set them before the slot shows its
// real state.
UIToolItem* BuildToolSlot(Transform* page, ToolPanel* panel, Vector2 pos, float size) {
  auto* face = S::Card("Slot", page, S::kTop, pos, {size, size}, kSlot, 32.f);
  auto* slot = static_cast<RectTransform*>(CardOf(face));
  auto* item = slot->gameObject()->AddComponent<UIToolItem>();
  item->_panel = panel;
  auto* button = slot->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face);
  // The item is captured as a bare pointer and also named as the owner of the binding; keep the
  // two the same when changing the handler.
  button->Bind("UIToolItem.ClickMe", item, [item] { item->ClickMe(); });
  item->_myButton = button;

  // The ring is 16 larger than the slot, so 8 show on each side: a 220 slot gets a 236 ring.
  auto* selected = S::Node("Selected", slot, S::kCenter, {0.f, 0.f}, {size + 16.f, size + 16.f});
  auto* ring = selected->gameObject()->AddComponent<Image>();
  ring->SetShape(ImageShape::RoundedRectangle);
  ring->SetCornerRadius(40.f);
  ring->SetColor(S::kOrange);
  ring->SetRaycastTarget(false);
  // First among the siblings, so the ring draws behind the face and only its rim is seen.
  selected->SetAsFirstSibling();
  item->_objSelected = selected->gameObject();

  auto* icon = S::Node("Icon", face->transform(), S::kCenter, {0.f, 0.f}, {size * 0.82f, size * 0.82f});
  auto* iconImg = icon->gameObject()->AddComponent<Image>();
  iconImg->SetPreserveAspect(true);
  // Pictures on the slot take no taps, so a tap on them still reaches the slot's button.
  iconImg->SetRaycastTarget(false);
  item->_icon = iconImg;

  // Shares the middle of the slot with the icon, so the item should show one of the two at a time.
  auto* question = S::Text("Question", face->transform(), S::kCenter, {0.f, 4.f}, {size, size}, "?", size * 0.55f,
                           S::kPurple);
  item->_iconQuestion = question->gameObject();
  auto* info = S::Circle("Info", face->transform(), S::kTopLeft, {30.f, -30.f}, 40.f, S::kBlue);
  S::Text("I", info->transform(), S::kCenter, {0.f, 1.f}, {40.f, 40.f}, "i", 28.f, S::kWhite);
  item->_iconInfo = info->gameObject();

  auto* inUse = S::Circle("CurrentUse", face->transform(), S::kTopRight, {-34.f, -34.f}, 56.f, S::kGreen);
  S::Text("Mark", inUse->transform(), S::kCenter, {0.f, 2.f}, {56.f, 56.f}, "\xE2\x9C\x93", 38.f, S::kWhite);
  item->_objCurrentUse = inUse->gameObject();
  return item;
}

// Lays the slots out in rows of four from the top and sizes them to fit both ways. At the height
// of 970 used below, up to four rows keep the full 220; five rows get (970 - 104) / 5 = 173.2.
UIToolPage* BuildToolPage(RectTransform* page, ToolPanel* panel, int slots, float height) {
  auto* uiPage = page->gameObject()->AddComponent<UIToolPage>();
  // Rounds up, so 9 slots make 3 rows. A kind with no tools still counts as one row, which keeps
  // the division by rows away from zero.
  int rows = std::max(1, (slots + kToolColumns - 1) / kToolColumns);
  constexpr float kGap = 26.f;
  float size = std::min(220.f, std::min((1000.f - kGap * (kToolColumns - 1)) / kToolColumns,
                                        (height - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows)));
  float stride = size + kGap;
  for (int i = 0; i < slots; ++i) {
    int row = i / kToolColumns, col = i % kToolColumns;
    // Centres the four columns on the page: with a size of 220 the stride is 246, and the columns
    // stand at -369, -123, 123 and 369.
    float x = (static_cast<float>(col) - (kToolColumns - 1) * 0.5f) * stride;
    // Measured down from the top edge to the slot's centre, so it is negative: the first row of
    // 220 slots stands at -120 and the next at -366.
    float y = -static_cast<float>(row) * stride - size * 0.5f - 10.f;
    // Kept in reading order, left to right and then down, so an index in the list follows the
    // place on the page.
    uiPage->uIToolItems.push_back(BuildToolSlot(page, panel, {x, y}, size));
  }
  return uiPage;
}

ToolPanel* BuildTools(Transform* root) {
  auto* panel = MakePanel<ToolPanel>("PanelTools", root);
  auto* sheet = Sheet(panel);

  Label* title = nullptr;
  auto* ribbon = TitleRibbon(sheet, S::kTop, {0.f, -100.f}, kRibbon, "COMMON", S::kBlue, 66.f, &title);
  // Found by name, so the card's face has to stay called `Face`, or there is no Image to take.
  panel->_imgTittle = ribbon->Find("Face")->gameObject()->GetComponent<Image>();
  panel->_tmpTittle = title;
  // One colour per page, in the same order as the tabs and pages below: common, rare, super. A
  // change to one list has to be made in all of them.
  panel->_colorTittle = {S::kBlue, S::kPurple, S::kOrange};
  // The art scales from the ribbon's centre: the face is what shrinks and grows.
  CornerClose(sheet, S::kTopRight, {-90.f, -100.f}, "ToolPanel.ClickClose", panel, [panel] { panel->ClickClose(); });

  // One tab per kind: a swipe is not the only way between pages.
  static constexpr const char* kTabs[] = {"Common", "Rare", "Super"};
  const Color tabColors[] = {S::kBlue, S::kPurple, S::kOrange};
  // Tabs are 270 wide with centres at -300, 0 and 300, which leaves gaps of 30.
  for (int i = 0; i < 3; ++i)
    S::MakeButton(std::string("Tab") + kTabs[i], sheet, S::kTop, {(static_cast<float>(i) - 1.f) * 300.f, -230.f},
                  {270.f, 90.f}, kTabs[i], 40.f, tabColors[i], "ToolPanel.ClickPage", panel, [panel, i] {
                    // The pager is set on the panel only after the tabs are made; this works
                    // because it is looked up at the tap and not captured here.
                    if (auto* pager = panel->_horizontalPager.Get()) pager->ScrollToPage(i);
                  });

  auto* tip = S::Text("Tip", sheet, S::kTop, {0.f, -315.f}, {960.f, 60.f},
                      "Rare tools are won: fill the bar by passing new levels", 36.f, S::kPurple, false);
  // Starts hidden, like the mission line and the unlock button further down; the panel holds each
  // of them and can show it when its page calls for it.
  tip->gameObject()->SetActive(false);
  panel->_tmpTip = tip;

  // The pages fill the sheet between the tabs and the button row.
  auto* area = S::Full("Pager", sheet);
  // Keeps 360 free at the top for the ribbon, tabs and tip, and the next line keeps 420 at the
  // bottom for the unlock button. The page height worked out below uses the same two numbers, so
  // change them together.
  area->SetOffsetMax({0.f, -360.f});
  area->SetOffsetMin({0.f, 420.f});
  engine::ui::PagedScrollView* view = nullptr;
  auto pages = Pager(area, 3, &view);
  panel->_horizontalPager = view;
  // The number of slots per page is fixed from this list, so the tool configuration has to be
  // filled before the lobby is built.
  auto* tools = ToolConfig::I();
  int counts[3] = {0, 0, 0};
  for (const auto& t : tools->ToolsConfigs()) {
    int kind = static_cast<int>(t._typeTool);
    // A kind outside 0 to 2 has no page and gets no slot; the check also keeps the index inside
    // the array.
    if (kind >= 0 && kind < 3) ++counts[kind];
  }
  // The reference height of the pages (1920 less the strip, tabs and button row): slots are sized
  // for it, so a taller screen only adds room.
  const float pageHeight = 1920.f - kTopStrip - 360.f - 420.f - 20.f;
  // The height passed is 1920 - 150 - 360 - 420 - 20 = 970.
  panel->_pageCommon = BuildToolPage(pages[0], panel, counts[0], pageHeight);
  panel->_pageRare = BuildToolPage(pages[1], panel, counts[1], pageHeight);
  panel->_pageSuper = BuildToolPage(pages[2], panel, counts[2], pageHeight);

  auto* des = S::Text("Mission", sheet, S::kBottom, {0.f, 390.f}, {980.f, 80.f}, "", 48.f, S::kPurple);
  des->gameObject()->SetActive(false);
  panel->_tmpDes = des;

  const Vector2 unlockSize{560.f, 160.f};
  auto* unlock = S::MakeButton("BtnUnlock", sheet, S::kBottom, {0.f, 170.f}, unlockSize, "0", 72.f, S::kGreen,
                               "ToolPanel.ClickUnlock", panel, [panel] { panel->ClickUnlock(); });
  // The caption starts as a plain 0, and the panel keeps the label to write the price into it.
  panel->_tmpUnlock = PriceButton(unlock, unlockSize, 72.f);
  // Inside the button, so it comes and goes with it.
  S::Text("Caption", unlock->transform(), S::kCenter, {0.f, 110.f}, {700.f, 50.f}, "UNLOCK", 36.f, S::kInkSoft);
  panel->_btnUnlock = unlock;
  // First the colour for on, then the one for off; the chapter button on the product pages uses
  // the same order.
  panel->_colorBtnUnlockOnOff = {S::kGreen, kFaceOff};
  unlock->gameObject()->SetActive(false);

  // The mission pop-up covers the whole panel.
  auto* pop = InnerPopUp(panel->transform(), "MissionPopUp", {820.f, 720.f});
  // Contents go on the face, not on the card around it, so that they draw above it.
  auto* face = FaceOf(pop);
  S::Text("Heading", face, S::kCenter, {0.f, 280.f}, {760.f, 80.f}, "MISSION", 60.f, S::kPurple);
  auto* icon = S::Node("Icon", face, S::kCenter, {0.f, 100.f}, {240.f, 240.f});
  auto* iconImg = icon->gameObject()->AddComponent<Image>();
  iconImg->SetPreserveAspect(true);
  iconImg->SetRaycastTarget(false);
  panel->_iconRarePopUp = iconImg;
  panel->_tmpRarePopUp = Wrapped("Text", face, {0.f, -70.f}, {760.f, 90.f}, "", 50.f, S::kInk);
  auto* track = S::Card("Track", face, S::kCenter, {0.f, -160.f}, {640.f, 56.f}, Color{0.9f, 0.9f, 0.95f, 1.f}, 28.f,
                        false);
  track->SetRaycastTarget(false);
  auto* fill = S::Fill("Fill", track->transform(), S::kPurple);
  fill->SetShape(ImageShape::RoundedRectangle);
  fill->SetCornerRadius(28.f);
  // The bar is cut off horizontally by its fill amount, which starts at 0, so it stays empty until
  // the panel sets a share from 0 to 1.
  fill->SetFillMethod(engine::ui::FillMethod::Horizontal);
  fill->SetFillAmount(0.f);
  fill->SetRaycastTarget(false);
  panel->_fillRarePopUp = fill;
  S::MakeButton("BtnOK", face, S::kCenter, {0.f, -270.f}, {360.f, 120.f}, "OK", 60.f, S::kBlue,
                "ToolPanel.ClickClosePopUpMission", panel, [panel] { panel->ClickClosePopUpMission(); });
  // This is the card, not the dimming backdrop around it.
  panel->_popUpRare = pop;
  return panel;
}

// ---- products ----

constexpr int kProductColumns = 3;
// Three tiles and the two gaps of 30 between them take up 960 across.
const Vector2 kTile{300.f, 296.f};

// Built like a tool slot, with the item and button on the card and the marks handed to the item.
// The parts for a coming product and for a skipped special level lie on the same tile, and all are
// left switched on for the item to sort out.
UIItemProduct* BuildTile(Transform* page, Vector2 pos) {
  auto* face = S::Card("Tile", page, S::kTop, pos, kTile, kSlot, 32.f);
  auto* tile = static_cast<RectTransform*>(CardOf(face));
  auto* item = tile->gameObject()->AddComponent<UIItemProduct>();
  auto* button = tile->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(face);
  button->Bind("UIItemProduct.ClickMe", item, [item] { item->ClickMe(); });
  item->_myButton = button;
  auto* f = face->transform();

  // Sticks out 8 on each side and is moved behind the face, so the tile of the current level gets
  // a rim.
  auto* current = S::Node("Current", tile, S::kCenter, {0.f, 0.f}, kTile + Vector2{16.f, 16.f});
  auto* ring = current->gameObject()->AddComponent<Image>();
  ring->SetShape(ImageShape::RoundedRectangle);
  ring->SetCornerRadius(40.f);
  ring->SetColor(S::kOrange);
  ring->SetRaycastTarget(false);
  current->SetAsFirstSibling();
  item->_objIsCurentLevel = current->gameObject();

  // Moved up by 22 to leave the bottom of the tile to the reward.
  auto* icon = S::Node("Icon", f, S::kCenter, {0.f, 22.f}, {196.f, 196.f});
  auto* iconImg = icon->gameObject()->AddComponent<Image>();
  iconImg->SetPreserveAspect(true);
  iconImg->SetRaycastTarget(false);
  item->_imgIcon = iconImg;

  auto* number = S::Card("Number", f, S::kTopLeft, {50.f, -38.f}, {76.f, 52.f}, S::kPill, 26.f, false);
  number->SetRaycastTarget(false);
  item->_tmpLevel = S::Text("Text", number->transform(), S::kCenter, {0.f, 1.f}, {76.f, 52.f}, "1", 34.f, S::kWhite);

  auto* pass = S::Circle("Pass", f, S::kTopRight, {-38.f, -38.f}, 56.f, S::kGreen);
  S::Text("Mark", pass->transform(), S::kCenter, {0.f, 2.f}, {56.f, 56.f}, "\xE2\x9C\x93", 38.f, S::kWhite);
  item->_objIsPass = pass->gameObject();

  // Best reward: the amount centred with the coin after it, at 0.7 em a character.
  constexpr float kFont = 40.f, kCoin = 40.f, kGap = 8.f;
  // Moved left by half of coin and gap, (40 + 8) / 2 = 24, so that number and coin are centred on
  // the tile as a pair.
  auto* amount = S::Text("MaxEarning", f, S::kBottom, {-(kCoin + kGap) * 0.5f, 36.f}, {220.f, 56.f}, "0", kFont,
                         S::kInk);
  auto* align = amount->gameObject()->AddComponent<AlignIconByText>();
  align->_tmp = amount;
  // A child of the amount, so the coin moves with the text when that is placed elsewhere.
  align->_icon = S::Coin("Coin", amount->transform(), S::kCenter, {0.f, 0.f}, kCoin)->transform();
  // Gap plus half the coin, 8 + 20 = 28: the way from the end of the text to the middle of the
  // coin.
  align->_offsetStart = kGap + kCoin * 0.5f;
  // Centred text grows to both sides, so one more character moves its right end by only half its
  // width, 40 * 0.7 / 2 = 14. Four characters end 56 from the middle, and the coin's centre lies
  // 28 further on, at 84.
  align->_spaceOneText = kFont * 0.7f * 0.5f;
  item->_tmpMaxEarning = align;

  auto* soon = S::Text("ComingSoon", f, S::kCenter, {0.f, 0.f}, {280.f, 120.f}, "COMING\nSOON", 40.f, S::kGrey);
  soon->SetWordWrap(true);
  item->_objComingsoon = soon->gameObject();

  // The skipped special level's offer covers the tile, so the tile itself takes no tap.
  auto* ads = S::Card("WatchAds", f, S::kCenter, {0.f, 0.f}, kTile, Color{0.18f, 0.1f, 0.32f, 0.82f}, 32.f, false);
  auto* adsButton = CardOf(ads)->gameObject()->AddComponent<Button>();
  // The offer has its own button on its own card, apart from the tile's button, so the two taps
  // lead to different handlers.
  adsButton->SetTargetGraphic(ads);
  adsButton->Bind("UIItemProduct.ClickWatchAds", item, [item] { item->ClickWatchAds(); });
  S::Text("Special", ads->transform(), S::kCenter, {0.f, 70.f}, {280.f, 60.f}, "SPECIAL", 40.f, S::kGold);
  auto* play = S::Card("Video", ads->transform(), S::kCenter, {0.f, -40.f}, {230.f, 90.f}, S::kGreen, 45.f, false);
  // The green pill only looks like the button; it lets the tap through to the card behind it,
  // which covers the whole tile.
  play->SetRaycastTarget(false);
  S::Text("Text", play->transform(), S::kCenter, {0.f, 2.f}, {220.f, 90.f}, "\xE2\x96\xB6 UNLOCK", 38.f, S::kWhite);
  item->_objWatchAds = CardOf(ads)->gameObject();
  return item;
}

// One page is one chapter: a tile for each of its levels, the button for the next chapter, and a
// hand that points at that button.
UIPageProduct* BuildProductPage(RectTransform* page) {
  auto* uiPage = page->gameObject()->AddComponent<UIPageProduct>();
  constexpr float kGapX = 30.f, kGapY = 24.f;
  for (int i = 0; i < Constrains::TotalLevelInOneChapter; ++i) {
    int row = i / kProductColumns, col = i % kProductColumns;
    // With a step of 330 the three columns stand at -330, 0 and 330.
    float x = (static_cast<float>(col) - (kProductColumns - 1) * 0.5f) * (kTile.x + kGapX);
    // The first row's centre is at -158 and each further row lies 320 lower, the tile's 296 plus
    // the gap of 24.
    float y = -static_cast<float>(row) * (kTile.y + kGapY) - kTile.y * 0.5f - 10.f;
    // The list order is the level order within the chapter, so a tile's index is its level's
    // offset from the chapter's first.
    uiPage->uIItemProducts.push_back(BuildTile(page, {x, y}));
  }
  const Vector2 size{600.f, 150.f};
  auto* unlock = S::MakeButton("BtnUnlockChapter", page, S::kBottom, {0.f, 110.f}, size, "0", 68.f, S::kGreen,
                               "UIPageProduct.ClickUnlockChapter", uiPage, [uiPage] { uiPage->ClickUnlockChapter(); });
  uiPage->_tmpCostUnlock = PriceButton(unlock, size, 68.f);
  uiPage->_btnUnlockChapter = unlock;
  uiPage->_colorOnOffBtnUnlockChapter = {S::kGreen, kFaceOff};
  // Inside the button, so it goes with it on the last page.
  S::Text("Caption", unlock->transform(), S::kCenter, {0.f, 110.f}, {700.f, 50.f}, "UNLOCK NEXT FACTORY", 36.f,
          S::kInkSoft);

  // The unlock button is 600 wide and ends 300 right of the middle; the hand, 120 wide around 360,
  // starts just there. Its glyph points left, at the button.
  auto* handRt = S::Node("Hand", page, S::kBottom, S::kCenter, {360.f, 100.f}, {120.f, 120.f});
  auto* hand = handRt->gameObject()->AddComponent<Label>();
  hand->SetText("\xE2\x98\x9C");
  hand->SetFontSize(110.f);
  hand->SetColor(S::kOrange);
  hand->SetRaycastTarget(false);
  auto* bob = handRt->gameObject()->AddComponent<EffMoveButton>();
  // Start and end must share the node's height of 100, and the start repeats the node's own place,
  // so the hand does not jump when it begins to move.
  bob->_posStart = Vector3{360.f, 100.f, 0.f};
  bob->_posEnd = Vector3{390.f, 100.f, 0.f};
  bob->_timeMove = 0.5f;
  // Hidden until the page has a reason to point at the button.
  handRt->gameObject()->SetActive(false);
  uiPage->_handUnlockChapter = handRt->gameObject();
  return uiPage;
}

ProductPanel* BuildProduct(Transform* root) {
  auto* panel = MakePanel<ProductPanel>("PanelProduct", root);
  auto* sheet = Sheet(panel);

  Label* title = nullptr;
  TitleRibbon(sheet, S::kTop, {0.f, -100.f}, {460.f, 120.f}, "Factory 1", S::kPurple, 64.f, &title);
  // "Factory 1" is only the first text; the panel holds the label to name the page on show.
  panel->_tmpPageNumber = title;
  // The ribbon is 460 wide and ends at 230 on each side; the arrows, 110 wide around -320 and 320,
  // start at 265.
  auto* prev = S::MakeButton("BtnPrevious", sheet, S::kTop, {-320.f, -100.f}, {110.f, 110.f}, "\xE2\x97\x80", 52.f,
                             S::kBlue, "ProductPanel.ClickPrevious", panel, [panel] { panel->ClickPrevious(); });
  auto* next = S::MakeButton("BtnNext", sheet, S::kTop, {320.f, -100.f}, {110.f, 110.f}, "\xE2\x96\xB6", 52.f,
                             S::kBlue, "ProductPanel.ClickNext", panel, [panel] { panel->ClickNext(); });
  // Kept as objects rather than buttons, which lets the panel switch an arrow off as a whole.
  panel->_previousButton = prev->gameObject();
  panel->_nextButton = next->gameObject();
  CornerClose(sheet, S::kTopRight, {-90.f, -100.f}, "ProductPanel.ClickClose", panel,
              [panel] { panel->ClickClose(); });

  auto* area = S::Full("Pager", sheet);
  area->SetOffsetMax({0.f, -190.f});
  engine::ui::PagedScrollView* view = nullptr;
  // At least one page is made even with no chapters loaded. The count is taken once, so the level
  // data has to be there before the lobby is built.
  int chapters = std::max<int>(1, static_cast<int>(LevelManager::I()->ChapterDTOs().size()));
  auto pages = Pager(area, chapters, &view);
  panel->horizontalScroll = view;
  panel->_contentPage = view->content();
  // Filled in pager order, so page i of the scroll view and entry i of this list are the same
  // chapter.
  for (auto* page : pages) panel->_uiPageProducts.push_back(BuildProductPage(page));

  // Hung on the panel and not on the sheet, and after it, so its dimming lies over the whole
  // screen with the sheet, arrows and tiles.
  auto* money = InnerPopUp(panel->transform(), "NeedMoreMoney", {840.f, 640.f});
  auto* mf = FaceOf(money);
  S::Text("Heading", mf, S::kCenter, {0.f, 230.f}, {760.f, 80.f}, "Not enough money", 60.f, S::kInk);
  Wrapped("Body", mf, {0.f, 70.f}, {740.f, 160.f}, "Watch a video to unlock the next factory now.", 44.f, S::kInkSoft);
  S::MakeButton("BtnWatch", mf, S::kCenter, {0.f, -110.f}, {560.f, 140.f}, "\xE2\x96\xB6 WATCH VIDEO", 56.f,
                S::kGreen, "ProductPanel.ClickWatchAdsUnlockChapter", panel,
                [panel] { panel->ClickWatchAdsUnlockChapter(); });
  S::MakeButton("BtnLater", mf, S::kCenter, {0.f, -245.f}, {360.f, 96.f}, "Later", 44.f, S::kGrey,
                "ProductPanel.ClickCloseNeedMoreMoney", panel, [panel] { panel->ClickCloseNeedMoreMoney(); });
  // The panel keeps the card of this pop-up, as it does for the next one; the backdrop is reached
  // from there.
  panel->_bgUnlockChapterAds = money->gameObject();

  auto* cannot = InnerPopUp(panel->transform(), "CannotUnlock", {840.f, 560.f});
  auto* cf = FaceOf(cannot);
  S::Text("Heading", cf, S::kCenter, {0.f, 190.f}, {760.f, 80.f}, "Not yet!", 64.f, S::kInk);
  Wrapped("Body", cf, {0.f, 40.f}, {740.f, 160.f}, "Pass the last product of this factory to unlock the next one.",
          44.f, S::kInkSoft);
  S::MakeButton("BtnOK", cf, S::kCenter, {0.f, -170.f}, {360.f, 120.f}, "OK", 60.f, S::kBlue,
                "ProductPanel.ClickClosePopUpCannotUnlock", panel, [panel] { panel->ClickClosePopUpCannotUnlock(); });
  panel->_bgCannotUnlock = cannot->gameObject();
  return panel;
}

// ---- notices ----

PanelUnlockChapter* BuildUnlockChapter(Transform* root) {
  auto* panel = MakePanel<PanelUnlockChapter>("PanelUnlockChapter", root);
  auto* face = PopUpCard(panel, {0.f, 0.f}, {880.f, 700.f});
  S::Text("Heading", face, S::kCenter, {0.f, 250.f}, {800.f, 90.f}, "New factory!", 68.f, S::kInk);
  Wrapped("Body", face, {0.f, 120.f}, {780.f, 110.f}, "Unlock it to build its products.", 44.f, S::kInkSoft);
  auto* price = S::Node("Price", face, S::kCenter, {0.f, -10.f}, {600.f, 110.f});
  S::Coin("Coin", price, S::kCenter, {-170.f, 0.f}, 80.f);
  // The coin beside it has a fixed place, unlike on the product tiles, so the amount is centred in
  // its own box of 380 whatever its length.
  panel->_tmpCost = S::Text("Amount", price, S::kCenter, {50.f, 0.f}, {380.f, 110.f}, "0", 80.f, S::kInk);
  // Only the unlock button is kept by the panel; the other one needs nothing but its handler.
  panel->_btnUnlock = S::MakeButton("BtnUnlock", face, S::kCenter, {0.f, -160.f}, {520.f, 140.f}, "UNLOCK", 64.f,
                                    S::kGreen, "PanelUnlockChapter.ClickUnlock", panel, [panel] { panel->ClickUnlock(); });
  S::MakeButton("BtnNoThanks", face, S::kCenter, {0.f, -285.f}, {400.f, 96.f}, "No thanks", 44.f, S::kGrey,
                "PanelUnlockChapter.ClickNoThanks", panel, [panel] { panel->ClickNoThanks(); });
  return panel;
}

PanelMissionComplete* BuildMissionComplete(Transform* root) {
  auto* panel = MakePanel<PanelMissionComplete>("PanelMissionComplete", root);
  auto* face = PopUpCard(panel, {0.f, 0.f}, {880.f, 900.f});
  // Its centre lies 10 above the card's top edge, so at a height of 140 it stands 80 out and
  // covers 60 of the card.
  TitleRibbon(face, S::kTop, {0.f, 10.f}, {760.f, 140.f}, "MISSION COMPLETE!", S::kGreen, 56.f);
  S::Text("Heading", face, S::kCenter, {0.f, 240.f}, {800.f, 70.f}, "You earned a new tool", 48.f, S::kInkSoft);
  auto* icon = S::Node("Icon", face, S::kCenter, {0.f, 20.f}, {320.f, 320.f});
  auto* img = icon->gameObject()->AddComponent<Image>();
  img->SetPreserveAspect(true);
  img->SetRaycastTarget(false);
  panel->_icon = img;
  // Empty here, and the icon above has no picture yet: both are filled in by the panel for the
  // tool that was won.
  panel->_tmpToolKind = S::Text("Kind", face, S::kCenter, {0.f, -190.f}, {800.f, 70.f}, "", 52.f, S::kPurple);
  S::MakeButton("BtnUse", face, S::kCenter, {0.f, -320.f}, {480.f, 140.f}, "USE IT", 64.f, S::kGreen,
                "PanelMissionComplete.ClickUse", panel, [panel] { panel->ClickUse(); });
  return panel;
}

}  // namespace

CollectionScreens BuildLobbyScreens(Transform* root, std::vector<PanelDTO>& rows) {
  CollectionScreens out;
  // Without a root nothing is built, and the caller gets the struct as default-made with its rows
  // untouched.
  if (!root) return out;
  out.tools = BuildTools(root);
  out.product = BuildProduct(root);
  // The notices are built after the two screens, so under the same root they come later and draw
  // above them.
  out.unlockChapter = BuildUnlockChapter(root);
  out.missionComplete = BuildMissionComplete(root);
  RegisterPanel(&rows, TypePanelUI::PanelTools, out.tools);
  RegisterPanel(&rows, TypePanelUI::PanelProduct, out.product);
  RegisterPanel(&rows, TypePanelUI::PanelUnlockChapter, out.unlockChapter);
  RegisterPanel(&rows, TypePanelUI::PanelMissionComplete, out.missionComplete);
  return out;
}

// Built apart from the lobby's panels, with its own root and rows. Gives null without a root and
// registers nothing then.
PanelUnlockRareTool* BuildRareToolPanel(Transform* root, std::vector<PanelDTO>& rows) {
  if (!root) return nullptr;
  auto* panel = MakePanel<PanelUnlockRareTool>("PanelUnlockRareTool", root);
  auto* face = PopUpCard(panel, {0.f, 80.f}, {880.f, 900.f});
  TitleRibbon(face, S::kTop, {0.f, 10.f}, {680.f, 140.f}, "RARE TOOL!", S::kPurple, 66.f);
  S::Text("Heading", face, S::kCenter, {0.f, 240.f}, {800.f, 70.f}, "A rare tool for you", 48.f, S::kInkSoft);
  auto* glow = S::Circle("Glow", face, S::kCenter, {0.f, 0.f}, 400.f, Color{0.55f, 0.35f, 0.9f, 0.18f});
  // The outline is 370 and the icon 330, so 20 of the tinted shape show around the tool. It has to
  // be made before the icon to stay behind it.
  auto* outline = S::Node("OutLine", glow->transform(), S::kCenter, {0.f, 0.f}, {370.f, 370.f});
  auto* outlineImg = outline->gameObject()->AddComponent<Image>();
  outlineImg->SetPreserveAspect(true);
  outlineImg->SetColor(Color{0.55f, 0.35f, 0.9f, 0.45f});
  outlineImg->SetRaycastTarget(false);
  panel->_iconToolOutLine = outlineImg;
  auto* icon = S::Node("Icon", glow->transform(), S::kCenter, {0.f, 0.f}, {330.f, 330.f});
  auto* iconImg = icon->gameObject()->AddComponent<Image>();
  iconImg->SetPreserveAspect(true);
  iconImg->SetRaycastTarget(false);
  panel->_iconTool = iconImg;
  S::Text("Hint", face, S::kCenter, {0.f, -260.f}, {800.f, 60.f}, "Watch a video to get it", 42.f, S::kInkSoft, false);

  // Button and countdown rim both use this size, so the rim goes on fitting when the button is
  // resized.
  const Vector2 big{620.f, 160.f};
  // Stands on the panel below the card and not inside it: the card is 900 high around 80 and ends
  // at -370, and this button starts at -440.
  auto* get = S::MakeButton("BtnGetIt", panel->transform(), S::kCenter, {0.f, -520.f}, big, "\xE2\x96\xB6 GET IT",
                            72.f, S::kGreen, "PanelUnlockRareTool.ClickGetIt", panel, [panel] { panel->ClickGetIt(); });
  // Inside the button, so it goes with it, and first among its children, so it draws under the face.
  auto* rim = CountdownRim(get->transform(), {0.f, 0.f}, big);
  rim->transform()->SetAsFirstSibling();
  // Kept so that the panel can run the countdown on it while the offer is open.
  panel->_borderBtnGetIt = rim;
  auto* lose = S::MakeButton("BtnLoseIt", panel->transform(), S::kCenter, {0.f, -700.f}, {400.f, 104.f}, "Lose it",
                             46.f, S::kPill, "PanelUnlockRareTool.ClickLoseIt", panel, [panel] { panel->ClickLoseIt(); });
  // The cast is not checked; it holds because a button made by the kit sits on a RectTransform.
  panel->_btnLostIt = static_cast<RectTransform*>(lose->transform());
  RegisterPanel(&rows, TypePanelUI::PanelUnlockRareTool, panel);
  return panel;
}

}  // namespace game
