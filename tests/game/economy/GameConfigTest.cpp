/*
 * Checks the upgrade tables of GameConfig: rows read directly, rows extrapolated past the end, and
 * results held within range for huge levels. Config() builds the three tables with a chosen last
 * row, since that row is where extrapolation starts. The remaining tests cover the combo
 * materials, which are set up by Init, and the static authoring helpers, which work on plain
 * vectors.
 */
#include "tests/game/core/GameFixture.h"

#include "engine/platform/Log.h"

namespace gametest {
namespace {

class GameConfigTest : public GameFixture {
 protected:
  // Only the last row takes the given numbers; the others are filler with value 1 and their index
  // as cost. With the default ten rows, level 9 is the last in the table and level 10 is one step
  // past it.
  GameConfig* Config(int lastCost, float lastValue, float lastMarketing, int rows = 10) {
    auto* g = engine::GameObject::Create("GameConfig")->AddComponent<GameConfig>();
    for (int i = 0; i < rows; ++i) {
      bool last = i == rows - 1;
      g->_screwQualityConfig.push_back({"", i, last ? lastValue : 1.f, last ? lastCost : i});
      g->_moneyBonusConfig.push_back({"", i, last ? lastValue : 1.f, last ? lastCost : i});
      g->offlineEarningConfig.push_back({"", i, last ? lastMarketing : 1.f, last ? lastCost : i});
    }
    return g;
  }
};

TEST_F(GameConfigTest, LevelsInsideTheTableReadTheirRow) {
  auto* g = Config(1000, 2.f, 100.f);
  EXPECT_EQ(g->GetScrewQualityConfig(0), g->_screwQualityConfig[0]);
  EXPECT_EQ(g->GetMoneyBonusConfig(-1), g->_moneyBonusConfig[0]);
  EXPECT_EQ(g->GetOfflineEarningConfig(9), g->offlineEarningConfig[9]);
}

TEST_F(GameConfigTest, LevelsPastTheEndExtrapolateFromTheLastRow) {
  auto* g = Config(1000, 2.f, 100.f);
  // Costs grow by 2% a step and are truncated only at the end: 1000 × 1.02³ = 1061.208 gives 1061,
  // whereas truncating at each step would give 1060. Values gain 0.1 a step, so 2.0 becomes 2.3.
  auto cap = g->GetScrewQualityConfig(12);  // three steps
  EXPECT_EQ(cap.cost, 1061);
  EXPECT_EQ(cap.value, 2.3f);
  EXPECT_EQ(cap.level, 12);
  EXPECT_EQ(cap.name, "");
  EXPECT_EQ(g->GetMoneyBonusConfig(12).value, 2.3f);
  // Marketing values compound by 10% a step instead of adding 0.1: 100 × 1.1³ = 133.1. Their cost
  // follows the same 2% rule.
  auto mk = g->GetOfflineEarningConfig(12);
  EXPECT_EQ(mk.cost, 1061);
  EXPECT_EQ(mk.value, 133.1f);
  auto one = g->GetOfflineEarningConfig(10);  // the first level past the table: one step
  EXPECT_EQ(one.cost, 1020);
  EXPECT_EQ(one.value, 110.f);
  // Two look-ups give two rows with equal contents.
  EXPECT_EQ(g->GetScrewQualityConfig(12), cap);
}

TEST_F(GameConfigTest, ExtrapolationTruncatesCostsAndRoundsValuesHalfToEven) {
  struct Case {
    int lastCost;
    float lastValue;
    int level;
    int cost;
    float value;
  };
  // A cost of 99 grows to 100.98 and then 102.9996; rounding would give 101 and 103, truncation
  // gives 100 and 102. Values are rounded to one decimal.
  for (Case c : {Case{99, 1.f, 10, 100, 1.1f}, Case{99, 1.f, 11, 102, 1.2f},
                 Case{0, 1.05f, 10, 0, 1.1f},  // the float sum lies just below 1.15
                 Case{0, 1.15f, 10, 0, 1.2f}}) {  // exactly 1.25 goes to the even neighbour
    engine::Engine::Reset();
    auto* g = Config(c.lastCost, c.lastValue, 1.f);
    auto row = g->GetScrewQualityConfig(c.level);
    EXPECT_EQ(row.cost, c.cost) << c.lastCost << " level " << c.level;
    EXPECT_EQ(row.value, c.value) << c.lastValue << " level " << c.level;
  }
}

TEST_F(GameConfigTest, AnyLevelFromASaveAnswersAtOnceWithSaturatedValues) {
  auto* g = Config(1000, 2.f, 100.f);
  engine::LogCapture log;
  auto cap = g->GetScrewQualityConfig(INT32_MAX);
  EXPECT_EQ(cap.cost, INT32_MAX);
  EXPECT_EQ(cap.level, INT32_MAX);
  EXPECT_TRUE(std::isfinite(cap.value));
  // Adding 0.1 in float stops having an effect at 2097152, where neighbouring floats are 0.25
  // apart and 0.1 is less than half of that. The value therefore ends far below the exact sum of
  // about 214 million, and the test asks only for a lower bound.
  EXPECT_GT(cap.value, 1e6f);
  auto mk = g->GetOfflineEarningConfig(INT32_MAX);
  EXPECT_EQ(mk.cost, INT32_MAX);
  // Unlike the additive value, one multiplied by 1.1 at each step would run to infinity, so it has
  // to be held at a finite number.
  EXPECT_TRUE(std::isfinite(mk.value));
  EXPECT_TRUE(log.Contains("past the end", engine::LogLevel::Warning));
  // A cost stuck at 0 must not keep the value loop going for two billion steps either.
  engine::Engine::Reset();
  EXPECT_EQ(Config(0, 1.f, 1.f)->GetScrewQualityConfig(INT32_MAX).cost, 0);
}

TEST(EconomySteps, TheFastAdditiveStepsMatchThePlainLoop) {
  // The starts are picked for float rounding: 131071.9 is just below 2^17, where the spacing
  // doubles, 2097151.5 is just below 2^21, where the sum stalls, and -3.2 passes through zero.
  // Equality is exact, so multiplying the step count by 0.1 would not do.
  for (float start : {0.f, 0.95f, 1.f, 1.05f, 7.3f, 1000.05f, 131071.9f, 2097151.5f, -3.2f})
    for (int64_t steps : {int64_t{1}, int64_t{2}, int64_t{17}, int64_t{1000}, int64_t{123457}, int64_t{3000000}}) {
      float plain = start;
      for (int64_t i = 0; i < steps; ++i) plain = plain + 0.1f;
      EXPECT_EQ(GameConfig::AddTenthRepeated(start, steps), plain) << start << " x" << steps;
    }
}

TEST_F(GameConfigTest, ComboEntriesAndTheirMaterials) {
  auto* g = engine::GameObject::Create("GameConfig")->AddComponent<GameConfig>();
  // A shared template: each entry must get its own material in its own colour, and the template
  // must stay white. It is set before the first frame because Init reads it then.
  g->_rotMat = engine::Material::Make(engine::Color::white());
  g->_comboConfigs = {{"", TypeCombo::Bad, engine::Color::red()}, {"", TypeCombo::Perfect, engine::Color::green()}};
  Frames(1);  // Init runs before the first frame
  EXPECT_EQ(g->GetComboConfig(TypeCombo::Perfect).material->color(), engine::Color::green());
  EXPECT_EQ(g->GetComboConfig(TypeCombo::Bad).material->color(), engine::Color::red());
  EXPECT_NE(g->_comboConfigs[0].material, g->_comboConfigs[1].material);
  EXPECT_EQ(g->_rotMat->color(), engine::Color::white());
  engine::LogCapture log;
  // A type without an entry falls back to the first entry itself, with a warning.
  EXPECT_EQ(&g->GetComboConfig(TypeCombo::Good), &g->_comboConfigs[0]);
  EXPECT_TRUE(log.Contains("BUG", engine::LogLevel::Warning));
}

TEST(EconomyAuthoring, OfflineEarningGrowsTenPercentARowFromRowZero) {
  std::vector<OfflineEarningConfig> one{{"x", 3, 60.f, 5}};
  // Row 0 is the seed and is never rewritten, so a table of one row stays as it was.
  GameConfig::AutoGenOfflineEarning(one);
  EXPECT_EQ(one[0], (OfflineEarningConfig{"x", 3, 60.f, 5}));
  std::vector<OfflineEarningConfig> rows(4);
  rows[0].value = 100.f;
  rows[2].cost = 9;
  GameConfig::AutoGenOfflineEarning(rows);
  EXPECT_EQ(rows[1].value, 100.f * 1.1f);
  // The product is written out step by step because each row is 1.1 times the one before, with
  // float rounding at every step. Costs are left alone.
  EXPECT_EQ(rows[3].value, 100.f * 1.1f * 1.1f * 1.1f);
  EXPECT_EQ(rows[2].cost, 9);
}

TEST(EconomyAuthoring, ValidationNamesAndNumbersRows) {
  std::vector<ComboConfigDTO> combos(1);
  combos[0].typeCombo = TypeCombo::Good;
  std::vector<ScrewQualityConfig> cap(2);
  std::vector<MoneyBonusConfig> qual(2);
  std::vector<OfflineEarningConfig> mk(2);
  cap[1].level = 7;
  // Levels are overwritten with the row index, so the 7 becomes 1. Capacity names have a space
  // before the number; quality and marketing names do not.
  GameConfig::Validate(combos, cap, qual, mk);
  EXPECT_EQ(combos[0].name, "Good");
  EXPECT_EQ(cap[1].name, "Level 1");
  EXPECT_EQ(cap[1].level, 1);
  EXPECT_EQ(qual[1].name, "Level1");
  EXPECT_EQ(mk[0].name, "Level0");
}

}  // namespace
}  // namespace gametest
