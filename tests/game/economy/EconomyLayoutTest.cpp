/*
 * Checks that very wide money and percentage texts fit their cards, buttons and panels in three
 * window sizes. Each round starts the engine afresh at one size, loads the screens from a save,
 * writes the texts straight into the labels and compares rectangles. The helpers convert labels
 * and transforms to screen rectangles, so overlap and containment are measured in one space.
 */
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class EconomyLayout : public EconomyScreensFixture {
 protected:
  /// Where a label's text is drawn on screen: its own height, its preferred width about its centre.
  static engine::ui::Rect Drawn(engine::ui::Label* l) {
    auto r = l->rectTransform()->ScreenRect();
    // The preferred width is in local units, so it is scaled by screen width over local width. A
    // label 200 units wide shown 100 pixels wide, with text preferring 120 units, draws 60 pixels,
    // starting 20 in. Text wider than its label spills out equally on both sides.
    float w = l->preferredWidth() * r.width / l->rectTransform()->rect().width;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  static engine::ui::Rect ScreenOf(engine::Transform* t) {
    // The cast is unchecked, so the transform passed in must be a RectTransform.
    return static_cast<engine::ui::RectTransform*>(t)->ScreenRect();
  }
  static bool Inside(const engine::ui::Rect& in, const engine::ui::Rect& out) {
    // Touching edges count as inside.
    return in.x >= out.x && in.xMax() <= out.xMax() && in.y >= out.y && in.yMax() <= out.yMax();
  }
};

// The widest texts the formats give stay inside their cards, clear of their coins, in every window
// shape.
TEST_F(EconomyLayout, TheWidestAmountsStayOnTheirCards) {
  for (auto [w, h] : {std::pair{540, 960}, {540, 1170}, {720, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Fresh();
    engine::Engine::Reset();
    // The size is set after the reset and before the screens load, so that they are laid out for
    // this window.
    engine::Screen::SetSize(w, h);
    Saved(1, 999990000000);
    LoadEconomy(EconomyCatalogue());
    Frames(2);

    std::vector<engine::ui::Rect> cards;
    for (UpgradeCard* card : std::initializer_list<UpgradeCard*>{Card<CapacityUpgradeUI>(), Card<QualityUpgradeUI>(),
                                                                 Card<MarketingUpgradeUI>()}) {
      auto face = ScreenOf(card->transform());
      cards.push_back(face);
      auto* des = card->_tmpDes.Get();
      // The marketing card shows an hourly sum of money, the other two a percentage, so each gets
      // a long text of its own kind.
      des->SetText(dynamic_cast<MarketingUpgradeUI*>(card) ? "+999.99B$/h" : "99999%");
      EXPECT_LE(des->preferredWidth(), des->rectTransform()->rect().width) << des->text();
      EXPECT_TRUE(Inside(Drawn(des), face));
      card->_tmpCost->SetText("999.99M");
      auto* price = card->_tmpCost->_tmp.Get();
      auto button = ScreenOf(card->_btnUpgrade->transform());
      auto coin = ScreenOf(card->_tmpCost->_icon.Get());
      EXPECT_FALSE(Drawn(price).Overlaps(coin));
      EXPECT_TRUE(Inside(Drawn(price), button));
      EXPECT_TRUE(Inside(coin, button));
      EXPECT_TRUE(Inside(button, face));
    }
    EXPECT_FALSE(cards[0].Overlaps(cards[1]));
    EXPECT_FALSE(cards[1].Overlaps(cards[2]));
    auto start = ScreenOf(Home()->_btnStart.Get());
    for (const auto& c : cards) EXPECT_FALSE(c.Overlaps(start));

    for (auto [label, text] : {std::pair{Offline()->_tmpValueCollect.Get(), "$999.99M"},
                               {Special()->_tmpBonus.Get(), "+999.99M$"}}) {
      label->SetText(text);
      // Both widths are in the label's local units, so no screen scaling is needed.
      EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width) << text;
    }
  }
}

}  // namespace
}  // namespace economytest
