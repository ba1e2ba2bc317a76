#pragma once
// The authored catalogues as loaded from content/: levels.json, economy.json, tools.json.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/core/ChapterDTO.h"
#include "game/core/LevelDTO.h"
#include "game/core/LevelDifficult.h"
#include "game/economy/ComboConfigDTO.h"
#include "game/economy/MoneyBonusConfig.h"
#include "game/economy/OfflineEarningConfig.h"
#include "game/economy/RareToolProgress.h"
#include "game/economy/ScrewQualityConfig.h"
#include "game/economy/ToolDTO.h"

namespace game {

class LevelManager;
class GameConfig;
class ToolConfig;

struct LevelCatalogue {
  bool isTest = false;
  int levelTest = 0;
  std::vector<LevelDTO> levels;
  std::vector<ChapterDTO> chapters;
  std::vector<LevelDifficult> difficulties;
};

struct EconomyTables {
  engine::Color rotMatColor = engine::Color::white();
  std::vector<ComboConfigDTO> comboConfigs;
  std::vector<ScrewQualityConfig> screwQualityConfig;
  std::vector<MoneyBonusConfig> moneyBonusConfig;
  std::vector<OfflineEarningConfig> offlineEarningConfig;
};

struct ToolCatalogue {
  std::vector<ToolDTO> tools;
  std::vector<RareToolProgress> rareThresholds;
};

class GameContent {
 public:
  using json = nlohmann::ordered_json;
  static constexpr const char* kLevelsFile = "levels.json";
  static constexpr const char* kEconomyFile = "economy.json";
  static constexpr const char* kToolsFile = "tools.json";
  // Limits of every content file and of the difficulty numbers (docs/CONTENT.md lists them).
  static constexpr size_t kMaxFileBytes = 4u << 20;
  static constexpr int kMaxDepth = 64;
  static constexpr double kMinDuration = 0.2, kMaxDuration = 10.0, kMaxTolerance = 2.0;

  LevelCatalogue levels;
  EconomyTables economy;
  ToolCatalogue tools;

  // Each throws ContentError("FILE: path.to.field: what is wrong"); `file` names it in the message.
  static LevelCatalogue ParseLevels(const json& j, const std::string& file);
  static EconomyTables ParseEconomy(const json& j, const std::string& file);
  static ToolCatalogue ParseTools(const json& j, const std::string& file);
  /// Reads a file as JSON; throws ContentError when it is missing or not JSON.
  static json ReadJson(const std::string& path);
  /// The same checks on a text already read; `path` names it in the message.
  static json ParseText(const std::string& text, const std::string& path);
  /// Writes with 2-space indent, members in their order, and a final newline.
  static void WriteJson(const std::string& path, const json& j);

  /// Loads and validates the three files of `dir`; false with the one-line reason in `error`.
  bool Load(const std::string& dir, std::string& error);

  /// Copies the catalogues into the managers' authored fields (before they wake).
  void Apply(LevelManager& levelManager) const;
  void Apply(GameConfig& gameConfig) const;
  void Apply(ToolConfig& toolConfig) const;

  /// The content the game scene is built from.
  static GameContent& Current();
};

}  // namespace game
