#pragma once
// Delivery of the recorded analytics to a collector, as the game's lifecycle drives it.
namespace game {

class IAnalyticsDelivery {
 public:
  virtual ~IAnalyticsDelivery() = default;
  /// New lines were written: deliver them soon. Never blocks.
  virtual void Kick() = 0;
  /// Tries to deliver everything now, waiting at most `seconds`; true when nothing is left.
  virtual bool Flush(double seconds) = 0;
};

}  // namespace game
