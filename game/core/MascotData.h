#pragma once
// Saved state of one mascot; the list is always empty.

namespace game {

struct MascotData {
  int _id = 0;
  bool _isUnlocked = false;

  MascotData() = default;
  MascotData(int id, bool unlocked) : _id(id), _isUnlocked(unlocked) {}
  bool operator==(const MascotData&) const = default;
};

}  // namespace game
