/*
 * Reads the services file into a typed configuration and validates it on the way. Load finds the
 * file and hands its JSON to Parse, which fills a fresh object and throws at a bad field. Only a
 * fully parsed object replaces the shared one behind Current, which the rest of the game reads.
 */
#include "game/services/ServicesConfig.h"

#include <filesystem>
#include <limits>

#include "game/core/ContentReader.h"
#include "game/core/GameContent.h"

namespace game {

const std::vector<std::string>& ServicesConfig::TokenRoles() {
  static const std::vector<std::string> roles = {
      "level_start",        "first_level_completed", "level_completed",      "level5_completed",
      "level15_completed",  "level30_completed",     "game_over",            "rewarded_video_shown",
      "rewarded_video_completed", "tutorial_completed"};
  return roles;
}

// An unknown role and a role stored with an empty token give the same empty text, so callers need
// a single test.
std::string ServicesConfig::Token(const std::string& role) const {
  auto it = attributionTokens.find(role);
  return it == attributionTokens.end() ? std::string() : it->second;
}

// Uppercase digits fail too: an id ending in "AF" is refused where "af" passes.
bool ServicesConfig::IsAdUnitId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}


ServicesConfig ServicesConfig::Parse(const nlohmann::ordered_json& j, const std::string& file) {
  ContentReader r(file);
  r.Object(j, "");
  ServicesConfig c;
  const auto& units = r.Array(j, "", "rewardedVideoAdUnit", 1);
  for (size_t i = 0; i < units.size(); ++i) {
    std::string path = ContentReader::Index("rewardedVideoAdUnit", i);
    if (!units[i].is_string()) r.Fail(path, "must be a string");
    auto id = units[i].get<std::string>();
    if (!IsAdUnitId(id)) r.Fail(path, "\"" + id + "\" is not 32 lowercase hexadecimal digits");
    c.rewardedVideoAdUnit.push_back(id);
  }
  c.adRevenueSource = r.String(j, "", "adRevenueSource", false);
  const auto& tokens = r.Object(r.Member(j, "", "attributionTokens"), "attributionTokens");
  for (const auto& role : TokenRoles()) {
    std::string t = r.String(tokens, "attributionTokens", role.c_str(), false);
    // An empty token has no character to reject, so it is stored and later means that the role is
    // not reported.
    for (char ch : t)
      if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')))
        r.Fail("attributionTokens." + role, "\"" + t + "\" must hold only lowercase letters and digits");
    c.attributionTokens[role] = t;
  }
  // Runs after the loop above has stored every known role, so a key still absent from the map is a
  // misspelt or foreign one.
  for (const auto& [key, value] : tokens.items())
    if (!c.attributionTokens.count(key)) r.Fail("attributionTokens." + key, "is not a role the game reports");
  // The block is optional; without it the defaults stay, and their empty url means nothing is
  // sent.
  if (j.contains("collector")) {
    const auto& col = r.Object(j["collector"], "collector");
    c.collector.url = r.String(col, "collector", "url");
    if (!c.collector.url.empty() && !IsCollectorUrl(c.collector.url))
      r.Fail("collector.url", "must be empty or an http:// or https:// address");
    c.collector.batchSize = r.Int(col, "collector", "batchSize", 1, 10000);
    c.collector.timeoutSeconds = r.Double(col, "collector", "timeoutSeconds", 0.05, 120.0);
    c.collector.retryMinSeconds = r.Double(col, "collector", "retryMinSeconds", 0.001, 3600.0);
    // The lower bound is the minimum read just before, so the order of these two lines matters: a
    // minimum of 5 leaves 5 to 86400 for the maximum.
    c.collector.retryMaxSeconds = r.Double(col, "collector", "retryMaxSeconds", c.collector.retryMinSeconds, 86400.0);
    c.collector.flushSeconds = r.Double(col, "collector", "flushSeconds", 0.0, 30.0);
  }
  if (j.contains("analytics")) {
    const auto& an = r.Object(j["analytics"], "analytics");
    c.analyticsMaxFileBytes = r.Int(an, "analytics", "maxFileBytes", 1024, std::numeric_limits<int>::max());
  }
  return c;
}

bool ServicesConfig::Load(const std::string& contentDir, std::string& error) {
  std::string path = contentDir + "/" + kFile;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // Resets instead of keeping the old values, so nothing survives from an earlier Load of
    // another folder.
    Current() = ServicesConfig{};
    return true;
  }
  try {
    // Parse throws before the assignment happens, so a malformed file leaves the previous
    // configuration in place.
    Current() = Parse(GameContent::ReadJson(path), path);
    return true;
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
}

// Built on the first call; code that runs before Load sees the defaults.
ServicesConfig& ServicesConfig::Current() {
  static ServicesConfig c;
  return c;
}

}  // namespace game
