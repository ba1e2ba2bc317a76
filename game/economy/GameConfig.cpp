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
    bool costStuck = std::fabs(cost) >= 2147483648.f || cost * 1.02f == cost;
    if (costStuck) {
      // The truncated cost cannot move any more: only the value does. An absurd level from a save
      // must still answer at once, so the additive value is stepped a binade at a time.
      int64_t left = steps - i;
      if (left > 1 && std::fabs(cost) >= 2147483648.f)
        engine::Log::Warning("Upgrade level " + std::to_string(level) + " is past the end of every sensible table");
      if (!multiplyValue) {
        value = AddTenthRepeated(value, left);
        break;
      }
      for (; left > 0; --left) {
        float next = value * 1.1f;
        if (std::isinf(next)) next = std::copysign(maxValue, next);
        if (next == value) break;
        value = next;
      }
      break;
    }
    cost = cost * 1.02f;
    if (multiplyValue) {
      value = value * 1.1f;
      if (std::isinf(value)) value = std::copysign(maxValue, value);
    } else {
      value = value + 0.1f;
    }
  }
  outLevel = level;
  outCost = SaturateToInt(cost);
  outValue = RoundOneDecimal(value);
}

float GameConfig::AddTenthRepeated(float value, int64_t steps) {
  while (steps > 0) {
    float next = value + 0.1f;
    if (next == value) break;  // 0.1 is below half a unit of the last place: nothing moves
    if (value >= 1.f) {
      // From 1 on, 0.1 never rounds to a tie, so inside one binade every step adds the same d.
      // Take in one go the steps that keep the sum below the binade's top with room for one more.
      float d = next - value;
      int e = 0;
      std::frexp(value, &e);
      double top = std::ldexp(1.0, e);
      auto bulk = static_cast<int64_t>(std::floor((top - static_cast<double>(value)) / static_cast<double>(d))) - 1;
      if (bulk > 1) {
        if (bulk > steps) bulk = steps;
        value = static_cast<float>(static_cast<double>(value) + static_cast<double>(bulk) * static_cast<double>(d));
        steps -= bulk;
        continue;
      }
    }
    value = next;
    --steps;
  }
  return value;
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
