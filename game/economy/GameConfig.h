#pragma once
// Economy tables: combo presentation per band and the capacity, quality and marketing tables,
// which answer for any upgrade level by extrapolating past their last row.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "game/core/Enums.h"
#include "game/core/Singleton.h"
#include "game/economy/ComboConfigDTO.h"
#include "game/economy/MoneyBonusConfig.h"
#include "game/economy/OfflineEarningConfig.h"
#include "game/economy/ScrewQualityConfig.h"

namespace game {

class GameConfig : public Singleton<GameConfig> {
 public:
  // Authored.
  engine::MaterialPtr _rotMat;
  std::vector<ComboConfigDTO> _comboConfigs;
  std::vector<ScrewQualityConfig> _screwQualityConfig;
  std::vector<MoneyBonusConfig> _moneyBonusConfig;
  std::vector<OfflineEarningConfig> offlineEarningConfig;

  const std::vector<ComboConfigDTO>& ComboConfigDTOs() const { return _comboConfigs; }

  void Start() override { Init(); }
  /// One material per band: a copy of `_rotMat` tinted with the band's colour.
  void Init();

  /// The band's entry; an unknown band warns "BUG" and answers with the first entry.
  const ComboConfigDTO& GetComboConfig(TypeCombo type) const;

  // A copy of the table's row, or a row extrapolated from the last one for a level past the end.
  ScrewQualityConfig GetScrewQualityConfig(int level) const;
  MoneyBonusConfig GetMoneyBonusConfig(int level) const;
  OfflineEarningConfig GetOfflineEarningConfig(int level) const;

  // Authoring operations (the author tool runs them on the content file).
  /// Row i's value = row i-1's value × 1.1, from row 1 on; row 0 as authored.
  static void AutoGenOfflineEarning(std::vector<OfflineEarningConfig>& rows);
  /// Names the combo entries after their band and names and numbers every row.
  static void Validate(std::vector<ComboConfigDTO>& combos, std::vector<ScrewQualityConfig>& capacity,
                       std::vector<MoneyBonusConfig>& quality, std::vector<OfflineEarningConfig>& marketing);

  /// The extrapolation shared by the three tables. `multiplyValue` selects value × 1.1 per step
  /// (marketing) over value + 0.1 (capacity, quality). Sets level, value and cost of `row`.
  /// `value` + 0.1 in float arithmetic, `steps` times, with the same result as the plain loop.
  static float AddTenthRepeated(float value, int64_t steps);
  static void Extrapolate(int lastCost, float lastValue, int tableLength, int level, bool multiplyValue,
                          int& outLevel, float& outValue, int& outCost);
};

}  // namespace game
