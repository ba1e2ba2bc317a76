#pragma once
// Saved state of one level: may be played, has been won.

namespace game {

struct ProductData {
  int _id = 0;
  bool _isUnlocked = false;
  bool _isPass = false;

  ProductData() = default;
  ProductData(int id, bool unlocked, bool isPass) : _id(id), _isUnlocked(unlocked), _isPass(isPass) {}
  bool operator==(const ProductData&) const = default;
};

}  // namespace game
