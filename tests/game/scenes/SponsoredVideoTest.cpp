// The sponsored-video overlay follows the local ad network: on while a video plays, its ring
// emptying with the time left, and its close button ends the video without a reward.
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIAutomation.h"
#include "game/scenes/LoadingScreen.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalServices.h"
#include "game/services/SponsoredVideoOverlay.h"
#include "tests/game/ui/UiGameFixture.h"

namespace gametest {
namespace {

// Installs the real local services on a folder of its own and leaves each test with one video
// loaded and ready to show. The overlay is found among the objects `BuildCurtain` makes, and
// `events_` hears what the network reports.
class SponsoredVideo : public UiGameFixture {
 protected:
  void SetUp() override {
    UiGameFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("pt-video-" + std::to_string(::getpid()));
    LocalServices::Install(dir_.string());
    net_ = LocalServices::Ads();
    // The 4 seconds set here are what the ring and the seconds text in the test are worked out
    // from.
    net_->SetLength(4.f);
    BuildCurtain();
    overlay_ = engine::Object::FindObjectOfType<SponsoredVideoOverlay>();
    net_->Subscribe(&events_);
    net_->LoadRewardedVideoPluginsForAdUnits({"0123456789abcdef0123456789abcdef"});
    // The network needs time to come up before a video is asked for, and the requested video then
    // needs time to load.
    Tick(1.f);
    net_->RequestRewardedVideo("0123456789abcdef0123456789abcdef");
    Tick(1.5f);
  }
  void TearDown() override {
    // `net_` comes from `LocalServices`, so it is let go of before `Uninstall` and not used
    // afterwards.
    net_->Unsubscribe(&events_);
    LocalServices::Uninstall();
    UiGameFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  /// Frames with the network's clock, as the ads manager drives it.
  void Tick(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one: 1.5 s gives 90 frames, and `1.f / 60.f` gives exactly one.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
      engine::Input::NewFrame();
      engine::Engine::Tick(enginetest::kFrame);
      net_->Update(enginetest::kFrame);
    }
  }
  bool On() const { return overlay_->_root->activeSelf(); }

  // Notes the callbacks in the order they come; `OnInitialized` is left out of the list.
  struct Events : AdMediationListener {
    std::vector<std::string> seen;
    void OnInitialized(const std::string&) override {}
    void OnRewardedVideoLoadedEvent(const std::string&) override { seen.push_back("loaded"); }
    void OnRewardedVideoExpiredEvent(const std::string&) override { seen.push_back("expired"); }
    void OnRewardedVideoShownEvent(const std::string&) override { seen.push_back("shown"); }
    void OnRewardedVideoClosedEvent(const std::string&) override { seen.push_back("closed"); }
    void OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, int) override {
      seen.push_back("reward");
    }
    void OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string&) override { seen.push_back("failed"); }
    void OnImpressionTrackedEvent(const std::string&, const std::string&) override { seen.push_back("impression"); }
  } events_;
  std::filesystem::path dir_;
  LocalAdNetwork* net_ = nullptr;
  SponsoredVideoOverlay* overlay_ = nullptr;
};

TEST_F(SponsoredVideo, TheOverlayCountsDownAndItsCloseButtonEndsTheVideoUnpaid) {
  ASSERT_NE(overlay_, nullptr);
  ASSERT_TRUE(net_->HasRewardedVideo("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(On());
  net_->ShowRewardedVideo("0123456789abcdef0123456789abcdef");
  Tick(1.5f);
  ASSERT_TRUE(On());
  // After 1.5 s of a 4 s video 2.5 s are left, and 2.5 / 4 = 0.625. The same 2.5 s read as "3" in
  // the text.
  EXPECT_NEAR(overlay_->_ring->fillAmount(), 0.625f, 0.01f);
  EXPECT_EQ(overlay_->_seconds->text(), "3");

  std::string error;
  // The close goes through a pointer press at the button's place on screen, not a direct call of
  // `ClickClose`, so a button that cannot be reached fails the test.
  auto at = engine::ui::FindTapPoint("SponsoredVideoOverlay.ClickClose", 0, &error);
  ASSERT_TRUE(at) << error;
  // A frame runs between press and release, so the input system sees them as two separate states.
  engine::Input::PointerDown(at->x, at->y);
  Tick(1.f / 60.f);
  engine::Input::PointerUp();
  Tick(0.1f);
  EXPECT_FALSE(On());
  // The list is compared whole, so a "reward" anywhere in it would fail.
  EXPECT_EQ(events_.seen, (std::vector<std::string>{"loaded", "shown", "impression", "closed"}));
}

}  // namespace
}  // namespace gametest
