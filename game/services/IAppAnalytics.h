#pragma once
// The app-analytics service: events with named parameters, a user id, user properties and the
// current screen.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

class IAppAnalytics {
 public:
  using Params = nlohmann::ordered_json;
  virtual ~IAppAnalytics() = default;
  /// Reports the service's status to `done` (0: usable).
  virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> done) = 0;
  virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  /// `params` is an object; its values keep their JSON type (text, whole number, double).
  virtual void LogEvent(const std::string& name, const Params& params) = 0;
};

}  // namespace game
