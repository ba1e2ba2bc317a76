#pragma once
// Builds the three upgrade cards into the home screen's card holder.
namespace engine {
class Transform;
}

namespace game {

class CapacityUpgradeUI;
class QualityUpgradeUI;
class MarketingUpgradeUI;

struct BuiltUpgradeCards {
  CapacityUpgradeUI* capacity = nullptr;
  QualityUpgradeUI* quality = nullptr;
  MarketingUpgradeUI* marketing = nullptr;
};

/// Fills the slots "SlotCapacity", "SlotQuality" and "SlotMarketing" under `holder` (each the size
/// of one card); a missing slot leaves its card out.
BuiltUpgradeCards BuildUpgradeCards(engine::Transform* holder);

}  // namespace game
