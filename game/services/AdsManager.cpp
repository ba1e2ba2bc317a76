/*
 * Connects the game's screens to the ad-mediation service, turning the service's events into
 * flags, reward callbacks and analytics. ShowReward fills a single slot with event name, label and
 * callback, and the shown and rewarded events read it back. The expired, closed, rewarded and
 * failed events end by calling RequestReward, so that another video is on its way. ShowReward does
 * nothing until Init has run, and the service is looked up at each use because it may be absent.
 */
#include "game/services/AdsManager.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Time.h"
#include "game/services/AnalyticsServices.h"
#include "game/services/ImpressionObject.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

// The units are copied here, so ServicesConfig must be loaded before this object is built;
// RegisterScenes does that before it registers the scenes.
AdsManager::AdsManager() { rewardedVideoAdUnit = ServicesConfig::Current().rewardedVideoAdUnit; }

void AdsManager::OnEnable() {
  // A discarded copy must not take the service's events from the instance.
  if (!IsInstance()) return;
  // The flag keeps a repeated enable from subscribing twice. With no service present it stays
  // false, so a later enable tries again.
  if (auto* s = IAdMediation::Current(); s && !subscribed_) {
    s->Subscribe(this);
    subscribed_ = true;
  }
}

void AdsManager::OnDisable() {
  // No IsInstance check is needed: OnEnable sets the flag only for the instance, so a discarded
  // copy has nothing to undo.
  if (auto* s = IAdMediation::Current(); s && subscribed_) s->Unsubscribe(this);
  subscribed_ = false;
}

void AdsManager::Start() {
  if (!IsInstance()) return;
  if (auto* s = IAdMediation::Current()) s->LoadRewardedVideoPluginsForAdUnits(rewardedVideoAdUnit);
}

void AdsManager::Update() {
  if (!IsInstance()) return;
  // Only the instance passes the frame's time on; a second copy would advance the service twice in
  // one frame.
  if (auto* s = IAdMediation::Current()) s->Update(engine::Time::deltaTime());
}

// Does nothing before the SDK is ready or while the service already holds a video for the unit, so
// the event handlers can call it without checks of their own.
void AdsManager::RequestReward() {
  auto* s = IAdMediation::Current();
  if (!s || !s->IsSdkInitialized()) return;
  std::string unit = FirstUnit();
  if (s->HasRewardedVideo(unit)) return;
  s->RequestRewardedVideo(unit);
}

void AdsManager::GrantConsent() {
  if (auto* s = IAdMediation::Current()) s->GrantConsent();
}

void AdsManager::ShowReward(const std::string& eventName, const std::string& param, std::function<void()> callBack) {
  // Before initialisation the new callback is dropped and the slot keeps its earlier request.
  if (!_isInitialized) return;
  // The slot is filled before the service is called, since an event raised during that call would
  // otherwise read the previous request.
  _eventNameReward = eventName;
  _paramNameReward = param;
  _callBackReward = std::move(callBack);
  if (auto* s = IAdMediation::Current()) s->ShowRewardedVideo(FirstUnit());
}

void AdsManager::Init(const std::string& adUnit) {
  _isInitialized = true;
  auto* s = IAdMediation::Current();
  if (!s) return;
  std::optional<bool> applies = s->IsGdprApplicable();
  // The notice needs a definite yes from the service: an empty optional shows nothing. The stored
  // flag reads 0 when it was never written, so a player who has not accepted is asked again at the
  // next initialisation.
  if (applies.has_value() && *applies && engine::PlayerPrefs::GetInt("Accept_Gdpr_Consent", 0) == 0)
    if (auto* overlay = UIAllGame::I()) overlay->ShowGDPRConsent();
}

void AdsManager::OnRewardedVideoLoadedEvent(const std::string&) { _isVideoLoaded = true; }

void AdsManager::OnRewardedVideoExpiredEvent(const std::string&) {
  // Cleared before the new request, so that a load event raised during it is not overwritten.
  _isVideoLoaded = false;
  RequestReward();
}

void AdsManager::OnRewardedVideoShownEvent(const std::string&) {
  _isVideoLoaded = false;
  // AnalyticsReport::Read recognises shown and completed videos by the endings "_showed" and
  // "_completed", so change them together.
  if (auto* services = ServicesManager::I()) services->RewardShowed(_eventNameReward + "_showed", _paramNameReward);
}

void AdsManager::OnRewardedVideoClosedEvent(const std::string&) { RequestReward(); }

void AdsManager::OnRewardedVideoReceivedRewardEvent(const std::string&, const std::string&, int) {
  // Copied: a grant that asks for another video replaces the slot while it runs.
  auto callBack = _callBackReward;
  if (callBack) callBack();
  if (auto* services = ServicesManager::I())
    services->CompletedRewardAd(_eventNameReward + "_completed", _paramNameReward);
  RequestReward();
}

void AdsManager::OnRewardedVideoFailedToPlayEvent(const std::string&, const std::string&) {
  _isVideoLoaded = false;
  UIManager::I()->Show(TypePanelUI::PanelNoAds, nullptr, 0.f);
  RequestReward();
}

void AdsManager::OnImpressionTrackedEvent(const std::string&, const std::string& impressionData) {
  // Attribution gets the raw payload and app analytics the parsed fields. Each is checked
  // separately, so one being absent does not stop the other's report.
  if (auto* attr = AnalyticsServices::Attribution())
    attr->TrackAdRevenue(ServicesConfig::Current().adRevenueSource, impressionData);
  ImpressionObject o = ImpressionObject::FromJson(impressionData);
  if (auto* app = AnalyticsServices::App())
    app->LogEvent("ad_impression_shown", IAppAnalytics::Params{{"adunit", o.adunit},
                                                               {"adunit_name", o.adunit_name},
                                                               {"adunit_format", o.adunit_format},
                                                               {"currency", o.currency},
                                                               {"publisher_revenue", o.publisher_revenue},
                                                               {"network_name", o.network_name},
                                                               {"network_placement_id", o.network_placement_id},
                                                               {"adgroup_id", o.adgroup_id},
                                                               {"adgroup_name", o.adgroup_name},
                                                               {"adgroup_type", o.adgroup_type},
                                                               {"adgroup_priority", o.adgroup_priority},
                                                               {"country", o.country},
                                                               {"precision", o.precision}});
}

}  // namespace game
