#pragma once
// Tool catalogue: look-ups by identifier, the three rarity lists, mission tools, and the state of
// the rare-tool reward that the win screen shows.
#include <vector>

#include "game/core/Singleton.h"
#include "game/economy/RareToolProgress.h"
#include "game/economy/ToolDTO.h"

namespace game {

class ToolConfig : public Singleton<ToolConfig> {
 public:
  // Authored.
  std::vector<ToolDTO> _toolsConfigs;
  std::vector<RareToolProgress> _rareToolConfig;

  const std::vector<RareToolProgress>& RareToolConfig() const { return _rareToolConfig; }
  const std::vector<ToolDTO>& ToolsConfigs() const { return _toolsConfigs; }
  const std::vector<ToolDTO>& ToolCommons() const { return _toolCommons; }
  const std::vector<ToolDTO>& ToolRares() const { return _toolRares; }
  const std::vector<ToolDTO>& ToolSupers() const { return _toolSupers; }

  void Start() override { SortTools(); }
  /// Fills the three rarity lists in catalogue order (once; later calls keep them).
  void SortTools();

  /// The entry with that identifier; null (with the error "BUGGGGGGGGGGG") when none has it.
  const ToolDTO* GetToolByID(int id) const;
  static bool CheckIsMission(const ToolDTO& dTO);
  /// Rare-reward bar before and after this win, and the tool it would hand out (null: none left).
  void CheckUnlockRareScrew(float& progress1, float& progress2, const ToolDTO*& rareTool);
  /// The first locked Rare tool at or after a random position of the Rare list, wrapping.
  const ToolDTO* GetRandomRareToolLocked();
  /// Unlocks every locked mission tool whose counted mission has reached its target, saves, and
  /// leaves the mission-complete notice (the first such tool) for the next lobby.
  void CheckMissionCompleted();

  // Authoring operation: names and numbers the catalogue and the thresholds.
  static void Validate(std::vector<ToolDTO>& tools, std::vector<RareToolProgress>& thresholds);

 private:
  bool IsLocked(const ToolDTO& tool) const;
  std::vector<ToolDTO> _toolCommons;
  std::vector<ToolDTO> _toolRares;
  std::vector<ToolDTO> _toolSupers;
  bool _sorted = false;
};

}  // namespace game
