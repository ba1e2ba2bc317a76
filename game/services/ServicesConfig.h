#pragma once
// Configuration of the outside services, read from content/services.json: the rewarded-video ad
// units, the attribution tokens by role, the ad-revenue source and the analytics collector. A
// missing file leaves every service unconfigured (no ad unit, no tokens, no collector).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct CollectorConfig {
  /// http:// or https:// only; empty: nothing is sent.
  std::string url;
  int batchSize = 50;
  double timeoutSeconds = 5.0;
  double retryMinSeconds = 1.0;
  double retryMaxSeconds = 300.0;
  /// How long quitting waits for the last lines to go out.
  double flushSeconds = 2.0;
};

struct ServicesConfig {
  static constexpr const char* kFile = "services.json";
  /// The attribution roles the game reports, in the order the file lists them.
  static const std::vector<std::string>& TokenRoles();

  std::vector<std::string> rewardedVideoAdUnit;
  std::string adRevenueSource;
  std::map<std::string, std::string> attributionTokens;
  CollectorConfig collector;
  /// Past this size an analytics file is moved to FILE.1 (an older .1 goes) and begun anew.
  int64_t analyticsMaxFileBytes = 4 * 1024 * 1024;

  /// The token of a role; empty when the role has none.
  std::string Token(const std::string& role) const;

  /// Throws ContentError("FILE: field: what is wrong").
  static ServicesConfig Parse(const nlohmann::ordered_json& j, const std::string& file);
  /// Reads DIR/services.json into Current(); false with the error line when it is malformed.
  static bool Load(const std::string& contentDir, std::string& error);
  static ServicesConfig& Current();

  static bool IsAdUnitId(const std::string& s);
  /// Defined here so that the collector module, loaded apart from the game, shares the one rule.
  static bool IsCollectorUrl(const std::string& s) {
    auto rest = [&](std::string_view scheme) -> bool {
      if (s.rfind(scheme, 0) != 0 || s.size() == scheme.size()) return false;
      for (size_t i = scheme.size(); i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c <= 0x20 || c >= 0x7f) return false;
      }
      return s[scheme.size()] != '/';
    };
    return rest("http://") || rest("https://");
  }
};

}  // namespace game
