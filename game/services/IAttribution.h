#pragma once
// The attribution service: events identified by a configured token with callback parameters, ad
// revenue, and the device's advertising identifier.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class IAttribution {
 public:
  using CallbackParams = std::vector<std::pair<std::string, std::string>>;
  virtual ~IAttribution() = default;
  virtual void TrackEvent(const std::string& token, const CallbackParams& callbackParams) = 0;
  virtual void TrackAdRevenue(const std::string& source, const std::string& impressionJson) = 0;
  virtual void GetAdid(std::function<void(const std::string& adid)> done) = 0;
};

}  // namespace game
