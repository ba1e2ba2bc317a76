/*
 * Builds the three upgrade cards from one template, varying the component type, the look and the
 * binding name. BuildCard finds a slot, lays out the face inside it and stores the pieces in the
 * component's fields, which is how the component reaches them later. The value starts empty, the
 * price starts at "0", and the free-offer and max-level views start switched off, so the card
 * shows real figures only once its component has filled them in.
 */
#include "game/scenes/UpgradeCardsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CapacityUpgradeUI.h"
#include "game/economy/MarketingUpgradeUI.h"
#include "game/economy/QualityUpgradeUI.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using S = UIStyle;

// The slot is the name of a child looked up under the holder; the symbol is UTF-8 text drawn on
// the badge, not an image.
struct CardLook {
  const char* slot;
  const char* title;
  const char* symbol;
  Color color;
  /// The marketing value ("+999.99B$/h" at its widest) needs a smaller size than a percentage.
  float valueSize;
};

constexpr Vector2 kCard{320.f, 340.f};
constexpr Vector2 kButton{288.f, 104.f};
constexpr float kPriceSize = 40.f, kPriceCoin = 44.f, kPriceGap = 14.f;

// T has to offer the fields assigned below and a ClickUpgrade method. The slot is checked before
// anything is created, so a null result leaves nothing behind.
template <class T>
T* BuildCard(engine::Transform* holder, const CardLook& look, const std::string& binding) {
  auto* slot = holder->Find(look.slot);
  if (!slot) return nullptr;
  auto* face = S::Card("Card", slot, S::kCenter, {0.f, 0.f}, kCard, S::kCard, 40.f);
  face->SetRaycastTarget(false);
  // The component sits on the container, above the face, so it stays active when _objUpgrade or
  // _objMaxLevel is switched off.
  auto* card = face->transform()->parent()->gameObject()->AddComponent<T>();

  auto* content = S::Full("Upgrade", face->transform());
  card->_objUpgrade = content->gameObject();
  S::Text("Title", content, S::kCenter, {0.f, 132.f}, {300.f, 48.f}, look.title, 32.f, S::kInkSoft);
  auto* badge = S::Circle("Icon", content, S::kCenter, {0.f, 72.f}, 64.f, look.color);
  S::Text("Symbol", badge->transform(), S::kCenter, {0.f, 1.f}, {64.f, 64.f}, look.symbol, 40.f, S::kWhite, false);
  card->_tmpDes = S::Text("Value", content, S::kCenter, {0.f, 4.f}, {300.f, 72.f}, "", look.valueSize, S::kInk);

  // The button: a green face with the price, or an orange face with the free offer over it.
  auto* buttonFace = S::Card("BtnUpgrade", content, S::kCenter, {0.f, -106.f}, kButton, S::kGreen, 40.f);
  // The button goes on the container while its face serves as the target graphic.
  auto* button = buttonFace->transform()->parent()->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(buttonFace);
  button->Bind(binding, card, [card] { card->ClickUpgrade(); });
  card->_btnUpgrade = button;
  card->_imgButtonUpgrade = buttonFace;

  auto* info = S::Full("InfoUpgrade", buttonFace->transform());
  // Price and coin centred together: the label left of the centre by half the coin and its gap,
  // the coin after the text at half a digit (0.7 em) per character.
  auto* price = S::Text("Cost", info, S::kCenter, {-(kPriceCoin + kPriceGap) * 0.5f, 2.f},
                        {kButton.x - kPriceCoin - kPriceGap, 90.f}, "0", kPriceSize, S::kWhite);
  auto* align = price->gameObject()->AddComponent<AlignIconByText>();
  align->_tmp = price;
  align->_icon = S::Coin("Coin", price->transform(), S::kCenter, {0.f, 0.f}, kPriceCoin)->transform();
  // A character counts as 28 wide, so a four-character price reaches 56 right of its centre. The
  // coin is centred at 14 + 22 + 4 * 14 = 92 and ends at 114. The pair then spans -56 to 114,
  // whose middle is 29, and the label's shift of (44 + 14) / 2 = 29 to the left cancels that.
  align->_offsetStart = kPriceGap + kPriceCoin * 0.5f;
  align->_spaceOneText = kPriceSize * 0.7f * 0.5f;
  card->_tmpCost = align;
  card->_objInfoUpgrade = info->gameObject();

  auto* ads = S::Full("WatchAds", buttonFace->transform());
  auto* adsFace = ads->gameObject()->AddComponent<Image>();
  adsFace->SetShape(engine::ui::ImageShape::RoundedRectangle);
  adsFace->SetCornerRadius(40.f);
  adsFace->SetColor(S::kOrange);
  // This face covers the button's own, so it has to let touches through: a tap on the free offer
  // then reaches the same button and ClickUpgrade.
  adsFace->SetRaycastTarget(false);
  S::Text("Text", ads, S::kCenter, {0.f, 2.f}, {kButton.x - 20.f, 90.f}, "\xE2\x96\xB6 FREE", 44.f, S::kWhite);
  card->_objWatchAds = ads->gameObject();
  ads->gameObject()->SetActive(false);

  // A sibling of "Upgrade" rather than its child, so it can show while the title, value and button
  // are off. Its text takes the button's place at y = -106.
  auto* max = S::Full("MaxLevel", face->transform());
  S::Text("Text", max, S::kCenter, {0.f, -106.f}, {300.f, 90.f}, "MAX", 52.f, S::kInkSoft);
  max->gameObject()->SetActive(false);
  card->_objMaxLevel = max->gameObject();
  return card;
}

}  // namespace

// A null holder gives three null pointers, and a missing slot a null for that card alone, so check
// each pointer before use.
BuiltUpgradeCards BuildUpgradeCards(engine::Transform* holder) {
  BuiltUpgradeCards out;
  if (!holder) return out;
  out.capacity = BuildCard<CapacityUpgradeUI>(
      holder, {"SlotCapacity", "CAPACITY", "\xE2\x9A\x99", S::kBlue, 56.f}, "CapacityUpgradeUI.ClickUpgrade");
  out.quality = BuildCard<QualityUpgradeUI>(
      holder, {"SlotQuality", "QUALITY", "\xE2\x98\x85", S::kPurple, 56.f}, "QualityUpgradeUI.ClickUpgrade");
  out.marketing = BuildCard<MarketingUpgradeUI>(
      holder, {"SlotMarketing", "MARKETING", "\xE2\x9C\x89", S::kOrange, 40.f}, "MarketingUpgradeUI.ClickUpgrade");
  return out;
}

}  // namespace game
