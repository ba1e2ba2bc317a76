#pragma once
// LocalAdNetwork: an ad-mediation service that runs on the machine. It initialises a moment after
// it is started, loads a "video" a short while after each request, and plays it for a set length
// of game time: the window shows it as the sponsored-video overlay, headless it is just a wait.
// What the next videos do (watched, closed early, failing, never loading) and what it answers about
// consent are set by the automation script.
#include <optional>
#include <string>
#include <vector>

#include "game/services/IAdMediation.h"

namespace game {

class LocalAdNetwork : public IAdMediation {
 public:
  enum class Mode { Complete, Close, Fail, NoFill };
  static constexpr float kInitDelay = 0.5f;
  static constexpr float kLoadDelay = 1.f;
  static constexpr float kDefaultLength = 5.f;
  static constexpr const char* kRewardLabel = "Reward";

  void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  bool IsSdkInitialized() const override { return initialized_; }
  void RequestRewardedVideo(const std::string& adUnitId) override;
  bool HasRewardedVideo(const std::string& adUnitId) const override;
  void ShowRewardedVideo(const std::string& adUnitId) override;
  std::optional<bool> IsGdprApplicable() const override { return consentApplies_; }
  void GrantConsent() override { consentGranted_ = true; }
  void Update(float deltaTime) override;
  void Subscribe(AdMediationListener* listener) override;
  void Unsubscribe(AdMediationListener* listener) override;

  /// The player closes the playing video (the overlay's close button): no reward.
  void Close();
  /// The cached video runs out: reported as expired, and nothing is loaded.
  void Expire();

  bool playing() const { return playing_; }
  float remaining() const { return remaining_; }
  float length() const { return length_; }
  bool consentGranted() const { return consentGranted_; }
  int shownCount() const { return shown_; }

  void SetMode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }
  void SetLength(float seconds) { length_ = seconds > 0.f ? seconds : 0.f; }
  void SetConsentAnswer(std::optional<bool> applies) { consentApplies_ = applies; }

  /// A new process: nothing initialised, loaded or playing; the script's settings stay.
  void Restart();

  static std::optional<Mode> ParseMode(const std::string& word);
  /// applies, not, unknown; false for another word.
  static bool ParseConsent(const std::string& word, std::optional<bool>& answer);
  /// The impression record of one showing, as the service's JSON text.
  std::string ImpressionJson(const std::string& adUnitId) const;

 private:
  struct Event {
    enum Kind { Initialized, Loaded, Expired, Shown, Closed, Reward, Failed, Impression } kind;
    std::string unit;
    std::string text;
  };
  void Post(Event::Kind kind, std::string unit, std::string text = {});
  void Finish(bool rewarded);

  std::vector<AdMediationListener*> listeners_;
  std::vector<Event> queue_;
  std::vector<std::string> units_;
  bool starting_ = false;
  float initIn_ = 0.f;
  bool initialized_ = false;
  bool loading_ = false;
  float loadIn_ = 0.f;
  bool loaded_ = false;
  bool playing_ = false;
  float remaining_ = 0.f;
  float closeAt_ = 0.f;
  std::string playingUnit_;

  Mode mode_ = Mode::Complete;
  float length_ = kDefaultLength;
  std::optional<bool> consentApplies_ = false;
  bool consentGranted_ = false;
  int shown_ = 0;
};

}  // namespace game
