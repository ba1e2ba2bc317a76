#include "game/economy/GameConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Log.h"

namespace game {

void GameConfig::Init() {
  for (auto& entry : _comboConfigs) {
    entry.material = engine::Material::Copy(_rotMat);
    entry.material->SetColor("_Color", entry.color);
  }
}

const ComboConfigDTO& GameConfig::GetComboConfig(TypeCombo type) const {
  for (const auto& entry : _comboConfigs)
    if (entry.typeCombo == type) return entry;
  engine::Log::Warning("BUG");
  if (_comboConfigs.empty()) {
    static const ComboConfigDTO empty;
    return empty;
  }
  return _comboConfigs.front();
}

namespace {

int SaturateToInt(float v) {
  // Truncation toward zero; a float past the int range would be undefined to convert.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.f) return std::numeric_limits<int>::max();
  if (v <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

float RoundOneDecimal(float v) {
  double rounded = std::nearbyint(static_cast<double>(v) * 10.0) / 10.0;
  return static_cast<float>(rounded);
}

template <class Row>
Row Lookup(const std::vector<Row>& table, int level, bool multiplyValue) {
  if (level < 0) level = 0;
  if (table.empty()) {
    engine::Log::Error("BUG: empty upgrade table");
    Row row;
    row.level = level;
    return row;
  }
  if (static_cast<size_t>(level) < table.size()) return table[static_cast<size_t>(level)];
  Row row;
  GameConfig::Extrapolate(table.back().cost, table.back().value, static_cast<int>(table.size()), level,
                          multiplyValue, row.level, row.value, row.cost);
  return row;
}

}  // namespace

void GameConfig::Extrapolate(int lastCost, float lastValue, int tableLength, int level, bool multiplyValue,
                             int& outLevel, float& outValue, int& outCost) {
  int64_t steps = static_cast<int64_t>(level) + 1 - tableLength;
  float cost = static_cast<float>(lastCost);
  float value = lastValue;
  const float maxValue = std::numeric_limits<float>::max();
  for (int64_t i = 0; i < steps; ++i) {
    float nextCost = cost * 1.02f;
    float nextValue = multiplyValue ? value * 1.1f : value + 0.1f;
    if (std::isinf(nextValue)) nextValue = std::copysign(maxValue, nextValue);
    // Once neither the truncated cost nor the value can move any more, further steps change
    // nothing: stop, so that an absurd level from a save still answers at once.
    bool costStuck = std::fabs(nextCost) >= 2147483648.f || nextCost == cost;
    if (costStuck && nextValue == value) {
      if (i + 1 < steps)
        engine::Log::Warning("Upgrade level " + std::to_string(level) + " is past the end of every sensible table");
      break;
    }
    cost = nextCost;
    value = nextValue;
  }
  outLevel = level;
  outCost = SaturateToInt(cost);
  outValue = RoundOneDecimal(value);
}

ScrewQualityConfig GameConfig::GetScrewQualityConfig(int level) const {
  return Lookup(_screwQualityConfig, level, false);
}

MoneyBonusConfig GameConfig::GetMoneyBonusConfig(int level) const {
  return Lookup(_moneyBonusConfig, level, false);
}

OfflineEarningConfig GameConfig::GetOfflineEarningConfig(int level) const {
  return Lookup(offlineEarningConfig, level, true);
}

void GameConfig::AutoGenOfflineEarning(std::vector<OfflineEarningConfig>& rows) {
  for (size_t i = 1; i < rows.size(); ++i) rows[i].value = rows[i - 1].value * 1.1f;
}

void GameConfig::Validate(std::vector<ComboConfigDTO>& combos, std::vector<ScrewQualityConfig>& capacity,
                          std::vector<MoneyBonusConfig>& quality, std::vector<OfflineEarningConfig>& marketing) {
  for (auto& c : combos) c.name = ToString(c.typeCombo);
  for (size_t i = 0; i < capacity.size(); ++i) {
    capacity[i].name = "Level " + std::to_string(i);
    capacity[i].level = static_cast<int>(i);
  }
  for (size_t i = 0; i < quality.size(); ++i) {
    quality[i].name = "Level" + std::to_string(i);
    quality[i].level = static_cast<int>(i);
  }
  for (size_t i = 0; i < marketing.size(); ++i) {
    marketing[i].name = "Level" + std::to_string(i);
    marketing[i].level = static_cast<int>(i);
  }
}

}  // namespace game
