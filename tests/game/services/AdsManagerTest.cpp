/*
 * Checks how the ads manager turns player requests and network callbacks into service calls,
 * analytics events, payments and the no-ads notice. The `Ads` tests put a recording `CallLog` in
 * place of the service and of app analytics and call the manager's callbacks by hand, so the order
 * of calls can be compared exactly. The `Network` tests swap in the real `LocalAdNetwork` and let
 * game time drive it, while analytics still go to the log. Both fixtures install their objects
 * through global pointers, which have to be cleared again before the fixture dies.
 */
#include "game/services/AdsManager.h"

#include "game/services/LocalAdNetwork.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIAllGame.h"
#include "tests/game/services/ServicesFixture.h"

namespace gametest {
namespace {

/// Every call the manager makes, to the service and to app analytics, in one list.
struct CallLog : IAdMediation, IAppAnalytics {
  // Service calls, "app " events and whatever a test's own callback adds share this list, which is
  // what lets a test compare their order.
  std::vector<std::string> calls;
  bool initialized = true;
  // What `HasRewardedVideo` answers, for any unit. It is separate from the manager's own memory of
  // a loaded event, and tests set the two independently.
  bool loaded = false;
  std::optional<bool> consent;
  AdMediationListener* listener = nullptr;

  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>&) override { calls.push_back("load plugins"); }
  bool IsSdkInitialized() const override { return initialized; }
  void RequestRewardedVideo(const std::string& unit) override { calls.push_back("request " + unit); }
  bool HasRewardedVideo(const std::string&) const override { return loaded; }
  void ShowRewardedVideo(const std::string& unit) override { calls.push_back("show " + unit); }
  std::optional<bool> IsGdprApplicable() const override { return consent; }
  void GrantConsent() override { calls.push_back("grant consent"); }
  void Update(float) override {}
  void Subscribe(AdMediationListener* l) override { listener = l; }
  void Unsubscribe(AdMediationListener*) override { listener = nullptr; }

  // The calls with empty bodies leave no trace, so they cannot upset the tests that compare the
  // whole list.
  void CheckAndFixDependenciesAsync(std::function<void(int)>) override {}
  void SetCurrentScreen(const std::string&, const std::string&) override {}
  void SetUserId(const std::string&) override {}
  void SetUserProperty(const std::string&, const std::string&) override {}
  void LogEvent(const std::string& name, const Params& params) override {
    // `dump()` without arguments gives compact JSON, so expected strings must have no spaces after
    // colons or commas.
    calls.push_back("app " + name + " " + params.dump());
  }
};

// Brings up a game with a three-level catalogue and a `ServicesManager`, with `log_` standing in
// as ad service and app analytics. The other two analytics services stay null.
class Ads : public GameFixture {
 protected:
  static constexpr const char* kUnit = "0123456789abcdef0123456789abcdef";
  void SetUp() override {
    GameFixture::SetUp();
    // The unit, the ad service and the analytics are in place before the `ServicesManager`
    // component is added, so its start-up already meets them.
    ServicesConfig::Current().rewardedVideoAdUnit = {kUnit};
    IAdMediation::SetCurrent(&log_);
    AnalyticsServices::Set(&log_, nullptr, nullptr);
    LoadGame(MakeCatalogue(3));
    engine::GameObject::Create("ServicesManager")->AddComponent<ServicesManager>();
    Frames(1);
    // Drops what start-up logged, so each test begins with an empty list.
    log_.calls.clear();
  }
  void TearDown() override {
    // `log_` is a member of the fixture, so the global pointers to it must not outlive the test.
    // The configuration is put back to its defaults for the same reason.
    IAdMediation::SetCurrent(nullptr);
    AnalyticsServices::Set(nullptr, nullptr, nullptr);
    ServicesConfig::Current() = ServicesConfig{};
    GameFixture::TearDown();
  }
  static AdsManager* M() { return AdsManager::I(); }
  // Takes both steps a video needs before it counts: the manager initialised and a loaded event
  // received. Either one alone leaves `IsHasRewardVideo` false.
  void Ready() {
    M()->Init(kUnit);
    M()->OnRewardedVideoLoadedEvent(kUnit);
    log_.calls.clear();
  }
  CallLog log_;
};

// The manager keeps a single pending reward, so a second `ShowReward` replaces the event name, the
// placement and the callback of the first.
TEST_F(Ads, OnlyTheLastOfTwoRequestsCanBeGranted) {
  Ready();
  std::vector<std::string> granted;
  M()->ShowReward("ad_rewardothers", "Skip Level", [&] { granted.push_back("skip"); });
  M()->ShowReward("ad_rewardupgrade", "Money Bonus", [&] { granted.push_back("upgrade"); });
  M()->OnRewardedVideoShownEvent(kUnit);
  M()->OnRewardedVideoReceivedRewardEvent(kUnit, "Reward", 1);
  EXPECT_EQ(granted, std::vector<std::string>{"upgrade"});
  EXPECT_EQ(log_.calls.front(), std::string("show ") + kUnit);
  // Both requests reach the service and take places 0 and 1, so the showed event is at 2, already
  // under the second request's names.
  EXPECT_EQ(log_.calls[2], R"(app ad_rewardupgrade_showed {"typeReward":"Money Bonus"})");
}

TEST_F(Ads, AGrantRunsTheCallbackBeforeTheReportAndTheNextRequest) {
  Ready();
  M()->ShowReward("ad_rewardothers", "Get Rare Tool", [&] { log_.calls.push_back("callback"); });
  // Drops the "show" call, so that the list below holds only what the grant itself sets off.
  log_.calls.clear();
  M()->OnRewardedVideoReceivedRewardEvent(kUnit, "Reward", 1);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"callback", R"(app ad_rewardothers_completed {"typeReward":"Get Rare Tool"})",
                                                  std::string("request ") + kUnit}));
  // Nothing clears the slot: a second grant would pay again.
  EXPECT_EQ(M()->_eventNameReward, "ad_rewardothers");
}

TEST_F(Ads, EveryFailureShowsTheNoticeAndAsksAgainWithoutPaying) {
  Ready();
  int paid = 0;
  M()->ShowReward("ad_rewardothers", "Skip Level", [&] { ++paid; });
  // Two rounds show that the manager recovers from a failure. The notice is hidden first and given
  // 30 frames to go, otherwise the second round would pass on the panel left over from the first.
  for (int i = 0; i < 2; ++i) {
    UIManager::I()->Hide(TypePanelUI::PanelNoAds, nullptr);
    Frames(30);
    ASSERT_FALSE(PanelOn(TypePanelUI::PanelNoAds));
    M()->OnRewardedVideoFailedToPlayEvent(kUnit, "boom");
    Frames(2);
    EXPECT_TRUE(PanelOn(TypePanelUI::PanelNoAds));
  }
  EXPECT_EQ(paid, 0);
  // One new request for each failure, so 2 after two rounds.
  EXPECT_EQ(std::count(log_.calls.begin(), log_.calls.end(), std::string("request ") + kUnit), 2);
  M()->OnRewardedVideoClosedEvent(kUnit);
  EXPECT_EQ(paid, 0) << "closing earns nothing";
}

// Walks the gates in turn: manager not initialised, service not initialised, then both up. No step
// may log a call.
TEST_F(Ads, NothingHappensBeforeTheServiceHasInitialised) {
  M()->OnRewardedVideoLoadedEvent(kUnit);
  EXPECT_FALSE(M()->IsHasRewardVideo()) << "a cached video does not count before initialisation";
  bool paid = false;
  M()->ShowReward("ad_rewardothers", "Skip Level", [&] { paid = true; });
  log_.initialized = false;
  M()->RequestReward();
  EXPECT_TRUE(log_.calls.empty());
  // The early `ShowReward` must not even fill the pending slot, or a later grant could pay for a
  // request that was never shown.
  EXPECT_TRUE(M()->_eventNameReward.empty());

  log_.initialized = true;
  M()->Init(kUnit);
  // The loaded event that came before `Init` was remembered, so the video counts as soon as the
  // manager is initialised.
  EXPECT_TRUE(M()->IsHasRewardVideo());
  log_.loaded = true;
  M()->RequestReward();
  EXPECT_TRUE(log_.calls.empty()) << "a loaded video is not asked for again";
  EXPECT_FALSE(paid);
}

TEST_F(Ads, AnImpressionGoesToAttributionAndAsThirteenTextParameters) {
  LocalAdNetwork network;
  // This network is used only to produce a realistic impression text; it is never installed as the
  // service.
  std::string text = network.ImpressionJson(kUnit);
  M()->OnImpressionTrackedEvent(kUnit, text);
  // One call in the log, as app analytics is the only analytics service the fixture installs.
  ASSERT_EQ(log_.calls.size(), 1u);
  json params = json::parse(log_.calls[0].substr(std::string("app ad_impression_shown ").size()));
  std::vector<std::string> keys;
  // The expected list is not alphabetical, so this comparison relies on `json` keeping keys in the
  // order they were added.
  for (auto& [k, v] : params.items()) {
    keys.push_back(k);
    EXPECT_TRUE(v.is_string()) << k;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"adunit", "adunit_name", "adunit_format", "currency", "publisher_revenue",
                                            "network_name", "network_placement_id", "adgroup_id", "adgroup_name",
                                            "adgroup_type", "adgroup_priority", "country", "precision"}));
  EXPECT_EQ(params["adunit"], kUnit);
  // Broken impression text still reports, with empty fields.
  M()->OnImpressionTrackedEvent(kUnit, "not json");
  EXPECT_NE(log_.calls[1].find(R"("adunit":"")"), std::string::npos);
}

// The notice needs both a definite "applies" and no stored acceptance; an unknown answer counts as
// not asking.
TEST_F(Ads, ConsentIsAskedOnlyWhereItAppliesAndWasNotGiven) {
  struct Case {
    std::optional<bool> applies;
    int accepted;
    bool shown;
  };
  auto* overlay = engine::GameObject::Create("UIAllGame")->AddComponent<UIAllGame>();
  auto* consent = engine::GameObject::Create("Consent");
  overlay->_gdprConsent = consent;
  for (Case k : {Case{true, 0, true}, Case{true, 1, false}, Case{std::nullopt, 0, false}, Case{false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << k.applies.value_or(-1) << k.accepted);
    // Hidden again before each case, so a panel shown by an earlier case cannot pass for this
    // one's.
    consent->SetActive(false);
    engine::PlayerPrefs::SetInt("Accept_Gdpr_Consent", k.accepted);
    log_.consent = k.applies;
    M()->Init(kUnit);
    EXPECT_EQ(consent->activeSelf(), k.shown);
  }
  consent->SetActive(true);
  engine::PlayerPrefs::SetInt("Accept_Gdpr_Consent", 0);
  // Clears what the `Init` calls logged, so the click alone must account for the single grant.
  log_.calls.clear();
  overlay->ClickAcceptGDPR();
  EXPECT_FALSE(consent->activeSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Accept_Gdpr_Consent"), 1);
  EXPECT_EQ(log_.calls, std::vector<std::string>{"grant consent"});
}

// The local network end to end: it comes up, loads, plays for its length in game time and reports.
class Network : public Ads {
 protected:
  void SetUp() override {
    Ads::SetUp();
    // The manager came up against `log_` in `Ads::SetUp`, so it is switched off, on and started
    // again to work with `net_`.
    IAdMediation::SetCurrent(&net_);
    M()->OnDisable();
    M()->OnEnable();
    M()->Start();
  }
  void TearDown() override {
    // The manager is disabled while `net_` is still alive and installed; `Ads::TearDown` then
    // clears the global pointer.
    M()->OnDisable();
    Ads::TearDown();
  }
  /// Up, and a video loaded.
  void Loaded() {
    // The 0.1 s on top of each delay keeps the check clear of the exact frame on which the network
    // acts.
    Seconds(LocalAdNetwork::kInitDelay + 0.1f);
    // A failed `ASSERT` leaves only this helper, not the test that called it.
    ASSERT_TRUE(M()->_isInitialized);
    M()->RequestReward();
    Seconds(LocalAdNetwork::kLoadDelay + 0.1f);
    ASSERT_TRUE(M()->IsHasRewardVideo());
  }
  LocalAdNetwork net_;
};

TEST_F(Network, AWatchedVideoPaysAtItsEndAndTheNextOneLoads) {
  Loaded();
  net_.SetLength(2.f);
  bool paid = false;
  M()->ShowReward("ad_rewardothers", "Double Your Reward", [&] { paid = true; });
  Frames(1);
  EXPECT_TRUE(net_.playing());
  EXPECT_FALSE(M()->IsHasRewardVideo());
  // One frame and 1.8 s come to about 1.82 s of a 2 s video, so nothing is paid yet; the next 0.3
  // s pass the end.
  Seconds(1.8f);
  EXPECT_FALSE(paid);
  Seconds(0.3f);
  EXPECT_TRUE(paid);
  EXPECT_FALSE(net_.playing());
  // The test asks for nothing here, so a video can arrive only because the manager requested one
  // after the grant.
  Seconds(LocalAdNetwork::kLoadDelay + 0.1f);
  EXPECT_TRUE(M()->IsHasRewardVideo()) << "a new video was asked for and arrived";
  std::vector<std::string> app;
  // Cuts each entry at the first space after the "app " prefix, which leaves the event name
  // without its parameters. The search starts at 4 to step over the prefix's own space.
  for (auto& c : log_.calls)
    if (c.rfind("app ", 0) == 0) app.push_back(c.substr(0, c.find(' ', 4)));
  EXPECT_EQ(app, (std::vector<std::string>{"app ad_rewardothers_showed", "app ad_impression_shown",
                                           "app ad_rewardothers_completed"}));
}

TEST_F(Network, ScriptedModesCloseFailOrNeverFill) {
  struct Case {
    LocalAdNetwork::Mode mode;
    bool noticeShown;
  };
  for (Case k : {Case{LocalAdNetwork::Mode::Close, false}, Case{LocalAdNetwork::Mode::Fail, true},
                 Case{LocalAdNetwork::Mode::NoFill, true}}) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    UIManager::I()->Hide(TypePanelUI::PanelNoAds, nullptr);
    Seconds(0.5f);
    // Back to Complete first, because the mode left by the previous case might keep `Loaded` from
    // getting a video.
    net_.SetMode(LocalAdNetwork::Mode::Complete);
    if (!M()->IsHasRewardVideo()) Loaded();
    net_.SetMode(k.mode);
    if (k.mode == LocalAdNetwork::Mode::NoFill) {
      // The loaded one is used up by a closed video; the next request never fills.
      net_.SetLength(0.2f);
      // A null callback will do, since a closed video pays nothing.
      M()->ShowReward("e", "p", nullptr);
      net_.Close();
      // Three load delays leave ample time for a video to arrive if the mode let one through.
      Seconds(LocalAdNetwork::kLoadDelay * 3);
      EXPECT_FALSE(M()->IsHasRewardVideo());
    }
    bool paid = false;
    M()->ShowReward("ad_rewardothers", "Skip Level", [&] { paid = true; });
    // Longer than a whole video of default length, so one that wrongly played on would have ended
    // and paid by now.
    Seconds(LocalAdNetwork::kDefaultLength + 0.5f);
    EXPECT_FALSE(paid);
    EXPECT_FALSE(net_.playing());
    EXPECT_EQ(PanelOn(TypePanelUI::PanelNoAds), k.noticeShown);
  }
}

TEST_F(Network, ClosingEarlyEarnsNothing) {
  Loaded();
  bool paid = false;
  M()->ShowReward("ad_rewardothers", "Skip Level", [&] { paid = true; });
  Seconds(1.f);
  net_.Close();
  // Waits past the moment the video would have ended, to show that closing cancels the payment and
  // does not just delay it.
  Seconds(LocalAdNetwork::kDefaultLength);
  EXPECT_FALSE(paid);
  EXPECT_FALSE(PanelOn(TypePanelUI::PanelNoAds));
}

}  // namespace
}  // namespace gametest
