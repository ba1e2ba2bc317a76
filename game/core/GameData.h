#pragma once
// The saved progress. Its JSON member order is the stored format: keep the fields in this order.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/MascotData.h"
#include "game/core/MissionData.h"
#include "game/core/ProductData.h"
#include "game/core/ToolData.h"

namespace game {

struct GameData {
  int level = 0;
  int64_t money = 0;
  int capacity_multiplier_level = 0;
  int quality_bonus_level = 0;
  int marketing_factor_level = 0;
  bool vibration = false;
  bool soundOn = false;
  bool notification = false;
  bool musicOn = false;
  int toolSelected = 0;
  std::string timeQuitGame;
  std::vector<ProductData> productData;
  std::vector<MascotData> mascots;
  std::vector<ToolData> toolData;
  std::vector<bool> chapterDatas;
  MissionData missionData;
  int totalLevelDone = 0;
  int idRareToolCheck = 0;

  bool operator==(const GameData&) const = default;

  nlohmann::ordered_json ToJson() const;
  /// Compact JSON, as stored.
  std::string ToText() const;
  /// Reads a stored record. Members that are absent keep their defaults; a member of the wrong type
  /// or range fails with `error` naming it.
  static bool FromJson(const nlohmann::ordered_json& j, GameData& out, std::string& error);
  static bool FromText(const std::string& text, GameData& out, std::string& error);
};

}  // namespace game
