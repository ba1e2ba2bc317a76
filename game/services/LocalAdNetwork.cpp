/*
 * Simulates a rewarded-video network with countdowns instead of threads. After start-up a request
 * loads one video, showing it uses it up, and playback ends in a close, preceded by a reward if
 * the video ran to its end. Requests, shows and closes only change flags and queue events; Update
 * advances the countdowns and then delivers the queue, so listeners are not called from inside
 * those calls. Without regular Update calls nothing loads, plays on or is reported.
 */
#include "game/services/LocalAdNetwork.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace game {

namespace {
// Not owned: whoever sets a service keeps it alive for as long as it is current.
IAdMediation* g_current = nullptr;
}

IAdMediation* IAdMediation::Current() { return g_current; }
void IAdMediation::SetCurrent(IAdMediation* service) { g_current = service; }

void LocalAdNetwork::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  // A network with no unit to serve never comes up, as a real one with a bad configuration.
  if (adUnits.empty() || initialized_ || starting_) return;
  // Not empty from here until Restart, which is what lets Update take units_.front(). Later calls
  // return early, so the first list stays.
  units_ = adUnits;
  starting_ = true;
  initIn_ = kInitDelay;
}

// One request is open at a time, for all units together. Under NoFill it stays open and blocks
// further ones; once the mode changes, the next Update completes it, as its delay has already run
// out.
void LocalAdNetwork::RequestRewardedVideo(const std::string& adUnitId) {
  if (!initialized_ || loaded_ || loading_) return;
  if (std::find(units_.begin(), units_.end(), adUnitId) == units_.end()) return;
  loading_ = true;
  loadIn_ = kLoadDelay;
}

// There is a single loaded video, not one per unit, so a video requested for one unit can be shown
// for another in the list.
bool LocalAdNetwork::HasRewardedVideo(const std::string& adUnitId) const {
  return initialized_ && loaded_ && std::find(units_.begin(), units_.end(), adUnitId) != units_.end();
}

void LocalAdNetwork::ShowRewardedVideo(const std::string& adUnitId) {
  if (playing_) return;  // one video at a time
  if (!HasRewardedVideo(adUnitId)) {
    Post(Event::Failed, adUnitId, "no video loaded");
    return;
  }
  // Used up before the mode is looked at, so a showing that fails needs a new request as well.
  loaded_ = false;
  if (mode_ == Mode::Fail) {
    Post(Event::Failed, adUnitId, "the video could not be played");
    return;
  }
  playing_ = true;
  playingUnit_ = adUnitId;
  // At the default length of 5 seconds, Close mode sets the early end at 2.5; -1 marks a video
  // that plays to its end.
  remaining_ = length_;
  // Closed early: the player gives up half-way.
  closeAt_ = mode_ == Mode::Close ? length_ * 0.5f : -1.f;
  // Raised before the impression is built, because the record's id uses it: the first showing is
  // local-1.
  ++shown_;
  Post(Event::Shown, adUnitId);
  Post(Event::Impression, adUnitId, ImpressionJson(adUnitId));
}

void LocalAdNetwork::Close() {
  if (playing_) Finish(false);
}

void LocalAdNetwork::Expire() {
  if (!loaded_) return;
  loaded_ = false;
  Post(Event::Expired, units_.empty() ? std::string() : units_.front());
}

// The reward is queued ahead of the close, so a listener already knows the outcome when it hears
// that the video closed.
void LocalAdNetwork::Finish(bool rewarded) {
  playing_ = false;
  remaining_ = 0.f;
  if (rewarded) Post(Event::Reward, playingUnit_, kRewardLabel);
  Post(Event::Closed, playingUnit_);
}

void LocalAdNetwork::Update(float deltaTime) {
  if (starting_) {
    initIn_ -= deltaTime;
    if (initIn_ <= 0.f) {
      starting_ = false;
      initialized_ = true;
      Post(Event::Initialized, units_.front());
    }
  }
  if (loading_) {
    loadIn_ -= deltaTime;
    // No fill: the request stays open and nothing ever arrives.
    if (loadIn_ <= 0.f && mode_ != Mode::NoFill) {
      loading_ = false;
      loaded_ = true;
      Post(Event::Loaded, units_.front());
    }
  }
  if (playing_) {
    // Clamped so that a long step cannot play more than the length. The early end is tested first:
    // in Close mode a single 6-second step over a 5-second video gives 5 played, past 2.5, and
    // still closes without a reward.
    remaining_ = std::max(0.f, remaining_ - deltaTime);
    float played = length_ - remaining_;
    if (closeAt_ >= 0.f && played >= closeAt_)
      Finish(false);
    else if (remaining_ <= 0.f)
      Finish(true);
  }
  // Listeners may call back into the network (a new request) while the queue is drained.
  std::vector<Event> events;
  // Events that listeners cause go into the emptied queue_ and wait for the next Update, so the
  // loop below walks a list that does not change.
  events.swap(queue_);
  for (const Event& e : events) {
    // Copied because a callback may subscribe or unsubscribe and so alter listeners_ during the
    // loop. The check below skips a listener removed earlier in the round, whose pointer may no
    // longer be valid.
    auto listeners = listeners_;
    for (AdMediationListener* l : listeners) {
      if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
      switch (e.kind) {
        case Event::Initialized: l->OnInitialized(e.unit); break;
        case Event::Loaded: l->OnRewardedVideoLoadedEvent(e.unit); break;
        case Event::Expired: l->OnRewardedVideoExpiredEvent(e.unit); break;
        case Event::Shown: l->OnRewardedVideoShownEvent(e.unit); break;
        case Event::Closed: l->OnRewardedVideoClosedEvent(e.unit); break;
        case Event::Reward: l->OnRewardedVideoReceivedRewardEvent(e.unit, e.text, 1); break;
        case Event::Failed: l->OnRewardedVideoFailedToPlayEvent(e.unit, e.text); break;
        case Event::Impression: l->OnImpressionTrackedEvent(e.unit, e.text); break;
      }
    }
  }
}

void LocalAdNetwork::Post(Event::Kind kind, std::string unit, std::string text) {
  queue_.push_back({kind, std::move(unit), std::move(text)});
}

// A second subscription of the same listener is ignored, so it hears each event once.
void LocalAdNetwork::Subscribe(AdMediationListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void LocalAdNetwork::Unsubscribe(AdMediationListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Undelivered events are dropped with the rest of the session, but listeners stay subscribed.
void LocalAdNetwork::Restart() {
  queue_.clear();
  units_.clear();
  starting_ = initialized_ = loading_ = loaded_ = playing_ = false;
  initIn_ = loadIn_ = remaining_ = 0.f;
  consentGranted_ = false;
  shown_ = 0;
}

std::optional<LocalAdNetwork::Mode> LocalAdNetwork::ParseMode(const std::string& word) {
  if (word == "complete") return Mode::Complete;
  if (word == "close") return Mode::Close;
  if (word == "fail") return Mode::Fail;
  if (word == "nofill") return Mode::NoFill;
  return std::nullopt;
}

// The result tells whether the word was understood, not what the answer is: "unknown" returns true
// and empties the answer, while an unrecognised word leaves it untouched.
bool LocalAdNetwork::ParseConsent(const std::string& word, std::optional<bool>& answer) {
  if (word == "applies") {
    answer = true;
  } else if (word == "not") {
    answer = false;
  } else if (word == "unknown") {
    answer.reset();
  } else {
    return false;
  }
  return true;
}

// Only the unit and the id vary; the other members are fixed. The ordered JSON type keeps them in
// the order they are set here.
std::string LocalAdNetwork::ImpressionJson(const std::string& adUnitId) const {
  nlohmann::ordered_json j;
  j["adunit"] = adUnitId;
  j["adunit_name"] = "Rewarded";
  j["adunit_format"] = "REWARDED_VIDEO";
  j["id"] = "local-" + std::to_string(shown_);
  j["currency"] = "USD";
  j["publisher_revenue"] = "0.01";
  j["network_name"] = "Local";
  j["network_placement_id"] = "local-rewarded";
  j["adgroup_id"] = "local-group";
  j["adgroup_name"] = "Local videos";
  j["adgroup_type"] = "network";
  j["adgroup_priority"] = "1";
  j["country"] = "US";
  j["precision"] = "estimated";
  return j.dump();
}

}  // namespace game
