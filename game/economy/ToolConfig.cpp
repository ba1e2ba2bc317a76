/*
 * Sorts the tool catalogue into rarity lists, looks tools up and decides which tool rewards are
 * due. A tool's id doubles as its index in the saved toolData, which is how its locked state is
 * found. The rarity lists hold copies made by SortTools, so a random rare pick finds nothing until
 * that has run, whereas the mission check walks the catalogue itself.
 */
#include "game/economy/ToolConfig.h"

#include "engine/platform/Random.h"
#include "engine/platform/Log.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/economy/ToolMission.h"

namespace game {

void ToolConfig::SortTools() {
  // Without this return a second call would append every tool to its list again.
  if (_sorted) return;
  _sorted = true;
  for (const auto& tool : _toolsConfigs) {
    if (tool._typeTool == TypeTool::Super) _toolSupers.push_back(tool);
    else if (tool._typeTool == TypeTool::Rare) _toolRares.push_back(tool);
    else if (tool._typeTool == TypeTool::Common) _toolCommons.push_back(tool);
  }
}

const ToolDTO* ToolConfig::GetToolByID(int id) const {
  for (const auto& tool : _toolsConfigs)
    if (tool._id == id) return &tool;
  engine::Log::Error("BUGGGGGGGGGGG");
  return nullptr;
}

bool ToolConfig::CheckIsMission(const ToolDTO& d) {
  return d.isCompleteLevel || d.isConsucutiveDay || d.isUnlockChapter || d.isUnlockSpecialLv ||
         d.isUpgradeFeatures || d.isPlayNewLevel;
}

void ToolConfig::CheckUnlockRareScrew(float& progress1, float& progress2, const ToolDTO*& rareTool) {
  progress1 = 0.f;
  progress2 = 0.f;
  const GameData& data = DataManager::I()->GameData();
  int k = data.idRareToolCheck;
  // An index beyond the last threshold leaves both shares at 0, yet a tool is still picked at the
  // end.
  if (k >= 0 && static_cast<size_t>(k) < _rareToolConfig.size()) {
    int n = _rareToolConfig[static_cast<size_t>(k)].levelDone;
    int p = k > 0 ? _rareToolConfig[static_cast<size_t>(k) - 1].levelDone : 0;
    // A zero threshold, or thresholds that do not increase, give no bar rather than a division by
    // zero or a negative share.
    int64_t span = static_cast<int64_t>(n) - p;
    if (n != 0 && span > 0) {
      int t = data.totalLevelDone;
      progress2 = static_cast<float>(t) / static_cast<float>(span);
      auto* flow = GamePlayMananager::I();
      // The bar starts one level back only when the level being played is the one LEVEL() gives;
      // otherwise both shares are equal. With a first threshold of 5 and 3 levels done, it goes
      // from 0.4 to 0.6.
      if (flow->LEVEL() == flow->Level_Playing())
        progress1 = static_cast<float>(static_cast<int64_t>(t) - 1) / static_cast<float>(span);
      else
        progress1 = progress2;
    }
  }
  rareTool = GetRandomRareToolLocked();
}

bool ToolConfig::IsLocked(const ToolDTO& tool) const {
  const auto& saved = DataManager::I()->GameData().toolData;
  // A tool without a saved entry counts as not locked, so it is neither handed out nor unlocked by
  // a mission.
  if (tool._id < 0 || static_cast<size_t>(tool._id) >= saved.size()) return false;
  return !saved[static_cast<size_t>(tool._id)]._isUnlocked;
}

const ToolDTO* ToolConfig::GetRandomRareToolLocked() {
  if (_toolRares.empty()) return nullptr;
  int count = static_cast<int>(_toolRares.size());
  int start = engine::Random::Range(0, count);
  // With 5 rare tools and a start of 3, the order tried is 3, 4, then 0, 1, 2.
  for (int i = start; i < count; ++i)
    if (IsLocked(_toolRares[static_cast<size_t>(i)])) return &_toolRares[static_cast<size_t>(i)];
  for (int i = 0; i < count; ++i)
    if (IsLocked(_toolRares[static_cast<size_t>(i)])) return &_toolRares[static_cast<size_t>(i)];
  return nullptr;
}

void ToolConfig::CheckMissionCompleted() {
  auto* data = DataManager::I();
  auto& gd = data->GameData();
  bool earned = false;
  for (const auto& tool : _toolsConfigs) {
    if (!CheckIsMission(tool) || !IsLocked(tool) || !ToolMission::IsReached(tool, gd.missionData)) continue;
    // IsLocked returned true, so the id is known to be a valid index here.
    gd.toolData[static_cast<size_t>(tool._id)]._isUnlocked = true;
    if (!earned) Static::IDRewardMission = tool._id;
    earned = true;
  }
  // Nothing is saved when no tool was earned, so a caller that changed a counter has to save it
  // itself.
  if (!earned) return;
  Static::IsMissionCompleted = true;
  data->SaveData();
}

void ToolConfig::Validate(std::vector<ToolDTO>& tools, std::vector<RareToolProgress>& thresholds) {
  for (size_t i = 0; i < tools.size(); ++i) {
    ToolDTO& t = tools[i];
    t.name = ToString(t._typeTool) + "---" + ToString(t._typeDrill) + "---" + t._toolDrill;
    // Moving an entry in the catalogue changes its id, and with it the saved unlock flag it reads.
    t._id = static_cast<int>(i);
    if (t._percentPerfectPlus > 100) engine::Log::Warning("Not greater than 100 ");
  }
  for (auto& r : thresholds) r.name = "Level " + std::to_string(r.levelDone);
}

}  // namespace game
