#pragma once
// LocalAnalytics: the app, game and attribution services as three JSON-lines files in the data
// folder (analytics/app.jsonl, game.jsonl, attribution.jsonl), one line for every report.
#include <map>
#include <string>

#include "game/services/IAppAnalytics.h"
#include "game/services/IAttribution.h"
#include "game/services/IGameAnalytics.h"
#include "game/services/JsonLinesSink.h"

namespace game {

class LocalAnalytics : public IAppAnalytics, public IGameAnalytics, public IAttribution {
 public:
  static constexpr const char* kFolder = "analytics";
  /// The service names, which are also the file names and the members of analytics_counts.
  static constexpr const char* kServices[3] = {"app", "game", "attribution"};

  /// Opens the three files under DATA/analytics; false when one cannot be written.
  bool Open(const std::string& dataDir);
  void Close();

  void CheckAndFixDependenciesAsync(std::function<void(int status)> done) override;
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
  void SetUserId(const std::string& id) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const Params& params) override;

  void Initialize() override;
  void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                           const std::string& p3, std::optional<int> score) override;
  void AddDesignEvent(const std::string& eventId, std::optional<float> value) override;

  void TrackEvent(const std::string& token, const CallbackParams& callbackParams) override;
  void TrackAdRevenue(const std::string& source, const std::string& impressionJson) override;
  void GetAdid(std::function<void(const std::string& adid)> done) override;

  /// Runs after every line written (the sender's wake-up); must not block.
  void SetOnAppend(std::function<void()> hook) { onAppend_ = std::move(hook); }
  /// Each file moves to FILE.1 past `maxBytes` when `mayRotate(service, size)` (if set) agrees;
  /// `rotated(service)` runs after a move.
  void SetRotation(int64_t maxBytes,
                   const std::function<bool(const std::string& service, int64_t size)>& mayRotate = nullptr,
                   const std::function<void(const std::string& service)>& rotated = nullptr);

  /// {service: {event name: count}} of what the files hold.
  nlohmann::ordered_json Counts() const;
  static std::string FilePath(const std::string& dataDir, const std::string& service);

 private:
  JsonLinesSink app_, game_, attribution_;
  std::string dataDir_;
  std::string adid_;
  std::function<void()> onAppend_;
  void Write(JsonLinesSink& sink, const std::string& kind, const std::string& name, const nlohmann::ordered_json& params,
             bool counted);
};

}  // namespace game
