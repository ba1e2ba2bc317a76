#pragma once
// Fixture for the services: the game fixture's scene, the local analytics sinks in a fresh data
// folder, a configuration with a token for every role, and readers of what the sinks wrote.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/AnalyticsServices.h"
#include "game/services/LocalAnalytics.h"
#include "game/services/ServicesConfig.h"
#include "tests/game/core/GameFixture.h"

namespace gametest {

using json = nlohmann::ordered_json;

inline std::string FreshDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("pt-" + name + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline std::vector<json> ReadJsonLines(const std::string& path) {
  std::vector<json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) lines.push_back(json::parse(line));
  return lines;
}

class ServicesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    dir_ = FreshDir("services");
    ServicesConfig config;
    config.rewardedVideoAdUnit = {"0123456789abcdef0123456789abcdef"};
    config.adRevenueSource = "local_ad_network";
    // Each role's token is its own name, so the tests read as what was reported.
    for (const auto& role : ServicesConfig::TokenRoles()) config.attributionTokens[role] = role;
    ServicesConfig::Current() = config;
    analytics_.Open(dir_);
    AnalyticsServices::Set(&analytics_, &analytics_, &analytics_);
  }
  void TearDown() override {
    AnalyticsServices::Set(nullptr, nullptr, nullptr);
    analytics_.Close();
    ServicesConfig::Current() = ServicesConfig{};
    GameFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }

  std::vector<json> Lines(const std::string& service) const {
    return ReadJsonLines(LocalAnalytics::FilePath(dir_, service));
  }
  /// "kind name" of every line of a service, in order; `kinds` empty: every kind.
  std::vector<std::string> Names(const std::string& service, std::vector<std::string> kinds = {}) const {
    std::vector<std::string> out;
    for (const auto& l : Lines(service)) {
      std::string kind = l["kind"];
      if (!kinds.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) continue;
      out.push_back(kinds.size() == 1 ? l["name"].get<std::string>() : kind + " " + l["name"].get<std::string>());
    }
    return out;
  }
  /// The last line of a service with that name.
  json Last(const std::string& service, const std::string& name) const {
    json found;
    for (const auto& l : Lines(service))
      if (l["name"] == name) found = l;
    return found;
  }

  std::string dir_;
  LocalAnalytics analytics_;
};

}  // namespace gametest
