#pragma once
// Saved state of one tool: owned or not.

namespace game {

struct ToolData {
  int _id = 0;
  bool _isUnlocked = false;

  ToolData() = default;
  ToolData(int id, bool unlocked) : _id(id), _isUnlocked(unlocked) {}
  bool operator==(const ToolData&) const = default;
};

}  // namespace game
