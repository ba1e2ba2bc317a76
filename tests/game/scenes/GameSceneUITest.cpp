// The game scene's interface as assembled: which pop-up covers which when a win opens two.
#include <string>

#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIEventSystem.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/ui/PanelRating.h"
#include "tests/game/economy/EconomyScreensFixture.h"

namespace economytest {
namespace {

class GameSceneUI : public EconomyScreensFixture {
 protected:
  /// Whether the element on top at the tap point of `binding` belongs to `panel`.
  static bool OnTop(const std::string& binding, const PanelBase* panel) {
    std::string error;
    auto at = engine::ui::FindTapPoint(binding, 0, &error);
    if (!at) {
      ADD_FAILURE() << error;
      return false;
    }
    auto* top = engine::ui::UIEventSystem::RaycastTop(*at);
    return top && top->transform()->IsChildOf(panel->transform());
  }
};

// A win that both fills the rare-tool bar and asks for a rating: the prompt stays on top to be
// answered, and the offer, which reloads the scene whichever way it is left, comes after it. Its
// ring and lose-it button wait for the prompt: under it the player could not act on them.
TEST_F(GameSceneUI, TheRatingPromptIsAnsweredBeforeTheRareToolOfferItShares) {
  Saved(5, 0);
  Catalogue c = EconomyCatalogue();
  c.tools.rareThresholds = {{"Level 1", 1}};
  LoadEconomy(c);
  auto* ui = UIManager::I();
  auto* rating = ui->GetPanel<PanelRating>(TypePanelUI::PanelRating);
  auto* rare = ui->GetPanel<PanelUnlockRareTool>(TypePanelUI::PanelUnlockRareTool);
  ASSERT_TRUE(rating && rare);
  Win();  // index 5 won, next 6
  Seconds(1.5f);
  ASSERT_TRUE(On(rare)) << "the bar filled and handed over";
  ASSERT_TRUE(On(rating));
  EXPECT_TRUE(OnTop("PanelRating.ClickClose", rating));
  auto* ring = rare->_borderBtnGetIt.Get();
  auto* lose = rare->_btnLostIt.Get();
  ASSERT_TRUE(ring && lose);
  Seconds(6.f);  // longer than the whole countdown
  EXPECT_FALSE(rare->countdownStarted());
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1.f) << "the ring waits under the prompt";
  EXPECT_FLOAT_EQ(lose->localScale().x, 0.f);

  ASSERT_TRUE(Tap("PanelRating.ClickClose"));
  Seconds(0.5f);
  EXPECT_FALSE(On(rating));
  EXPECT_TRUE(On(rare));
  EXPECT_TRUE(OnTop("PanelUnlockRareTool.ClickGetIt", rare));
  EXPECT_TRUE(rare->countdownStarted());
  EXPECT_LT(ring->fillAmount(), 1.f);
  EXPECT_GT(ring->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(lose->localScale().x, 0.f) << "declining comes 3 s after the offer shows, not before";
  Seconds(3.2f);
  EXPECT_NEAR(lose->localScale().x, 1.f, 0.15f);
  Seconds(2.f);
  EXPECT_FLOAT_EQ(ring->fillAmount(), 0.f);
}

}  // namespace
}  // namespace economytest
